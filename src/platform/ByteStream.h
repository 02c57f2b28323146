#pragma once
#include <cstddef>
#include <cstdint>

// What every device exchange needs from a line to the ECU. The serial port implements it; the
// device protocols (version query, flashing, setup transfer) are written against it alone.
class IByteStream
{
public:
    enum class EReadResult {
        Ok,      // 0 or more bytes arrived (0 = nothing within the read time-out)
        Failed,  // the read failed; nothing was read
        Aborted  // the device is gone (hang-up, I/O error): no further read can succeed
    };

    virtual ~IByteStream() = default;

    // Returns at once with what is waiting; otherwise waits up to the read time-out (100 ms)
    // for the first byte. `nRead` is set in every case.
    virtual EReadResult Read(std::uint8_t* pBuffer, std::size_t nMax, std::size_t& nRead) = 0;

    // Writes the bytes; returns how many the line took (less than `nCount` on failure).
    virtual std::size_t Write(const std::uint8_t* pData, std::size_t nCount) = 0;

    // Discards whatever was received and not yet read.
    virtual void PurgeInput() = 0;
};
