/*
 * Implements export. It loads a curve file into a document, then writes the samples as CSV to the
 * named file or, with "--csv -", to standard output.
 */
#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/CurveFileCommands.h"
#include "document/CurveCsv.h"

#include <fstream>
#include <iostream>

// Writes every sample of a curve file as a CSV row, the decoder's columns plus the markers.
int RunExport(const CommandArgs& args)
{
    const CCliArgs cli(args, {"csv"}, {});
    // Usage is checked before anything is read: exactly one curve file, and --csv must be present.
    if (cli.Positional().size() != 1)
        throw CUsageError("export takes one curve file");
    const std::string strOut = cli.Required("csv");
    CRuvaraDoc doc;
    if (!OpenCurveFileForCommand(cli.Positional()[0], doc))
        return 1;

    std::ofstream outFile;
    std::ostream* pOut = &std::cout;
    // "-" means standard output; any other name is created or truncated.
    if (strOut != "-") {
        outFile.open(strOut, std::ios::binary | std::ios::trunc);
        if (!outFile) {
            std::cerr << "ruvara-cli: cannot write " << strOut << "\n";
            return 1;
        }
        pOut = &outFile;
    }
    // The curve file is opened before the output, so a file that fails to load leaves no empty CSV
    // behind.
    if (!WriteCurveCsv(*pOut, doc)) {
        std::cerr << "ruvara-cli: error writing " << strOut << "\n";
        return 1;
    }
    return 0;
}
