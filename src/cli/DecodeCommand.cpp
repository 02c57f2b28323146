#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "link/DisplayDecoder.h"
#include "link/EcuLink.h"
#include "link/SampleCsv.h"

#include <cstdio>
#include <fstream>
#include <iostream>

// Decodes a raw display stream (as captured from the line) into CSV rows. A frame's time is
// when its last byte arrived at the line rate (10 bits per byte), counted from the stream's
// first byte.
int RunDecode(const CommandArgs& args)
{
    const CCliArgs cli(args, {"out"}, {"radio"});
    if (cli.Positional().size() > 1)
        throw CUsageError("decode takes one input file");
    const std::string inputName = cli.Positional().empty() ? "-" : cli.Positional()[0];

    std::ifstream file;
    std::istream* pInput = &std::cin;
    if (inputName != "-") {
        file.open(inputName, std::ios::binary);
        if (!file) {
            std::cerr << "ruvara-cli: cannot read " << inputName << "\n";
            return 1;
        }
        pInput = &file;
    }
    std::ofstream outFile;
    std::ostream* pOutput = &std::cout;
    if (const auto outName = cli.Value("out")) {
        outFile.open(*outName, std::ios::binary | std::ios::trunc);
        if (!outFile) {
            std::cerr << "ruvara-cli: cannot write " << *outName << "\n";
            return 1;
        }
        pOutput = &outFile;
    }

    const int nBaud = CEcuLink::BaudRateFor(cli.Has("radio") ? 1 : 0);
    CLiveData live;
    CDisplayDecoder decoder;
    CEcuPacket sample;
    long long nBytesIn = 0;
    *pOutput << SampleCsv::kHeader << '\n';
    std::uint8_t chunk[CDisplayDecoder::kBufferSize];
    while (*pInput) {
        pInput->read(reinterpret_cast<char*>(chunk),
                     static_cast<std::streamsize>(decoder.FrameFreeCount()));
        const std::size_t nGot = static_cast<std::size_t>(pInput->gcount());
        if (nGot == 0)
            break;
        decoder.Feed(chunk, nGot);
        nBytesIn += static_cast<long long>(nGot);
        // Unlike the link, which leaves frames after a dropped one for its next read, decode
        // works until the buffer stops changing: the stream may end here.
        for (;;) {
            const std::size_t nBefore = decoder.FrameCount();
            bool bChanged = false;
            if (decoder.ParseRecord(live, sample, bChanged)) {
                // The frame just consumed ended where the bytes still buffered begin.
                const long long nFrameEnd = nBytesIn - static_cast<long long>(decoder.FrameCount());
                sample.m_nTime = static_cast<std::int32_t>(nFrameEnd * 10 * 1000 / nBaud);
                *pOutput << SampleCsv::FormatValues(sample) << '\n';
            } else if (decoder.FrameCount() == nBefore) {
                break;
            }
        }
    }
    if (pInput->bad()) {
        std::cerr << "ruvara-cli: error reading " << inputName << "\n";
        return 1;
    }
    pOutput->flush();
    if (!*pOutput) {
        std::cerr << "ruvara-cli: error writing the output\n";
        return 1;
    }
    return 0;
}
