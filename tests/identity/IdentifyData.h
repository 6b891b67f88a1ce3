#pragma once

#include <QByteArray>

#include <initializer_list>
#include <utility>

// IDENTIFY data as a drive sends it: little-endian words, strings two characters a word with the
// first in the high byte.
class IdentifyData {
public:
    IdentifyData()
        : bytes_(512, '\0')
    {
    }

    IdentifyData &words(std::initializer_list<std::pair<int, unsigned>> values)
    {
        for (const auto &[index, value] : values) {
            bytes_[2 * index] = char(value & 0xFF);
            bytes_[2 * index + 1] = char(value >> 8);
        }
        return *this;
    }
    IdentifyData &text(int firstWord, const QByteArray &characters)
    {
        for (qsizetype i = 0; i + 1 < characters.size(); i += 2) {
            bytes_[2 * firstWord + i] = characters[i + 1];
            bytes_[2 * firstWord + i + 1] = characters[i];
        }
        return *this;
    }
    // The same data as the Linux kernel hands it out: string fields in reading order.
    QByteArray kernelForm() const
    {
        QByteArray kernel = bytes_;
        for (auto [first, count] : {std::pair{10, 10}, std::pair{23, 4}, std::pair{27, 20}}) {
            for (int w = first; w < first + count; ++w)
                std::swap(kernel[2 * w], kernel[2 * w + 1]);
        }
        return kernel;
    }
    QByteArray block() const { return bytes_.left(256); }
    const QByteArray &bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// Worked example: a readable disk whose number is 1079285647.
inline IdentifyData exampleDisk()
{
    return IdentifyData()
        .words({{1, 16383}, {3, 16}, {6, 63}, {21, 0}})
        .text(10, "      EXSN-A1B2-C3D4")
        .text(23, "XF1.02  ")
        .text(27, QByteArray("EXAMPLE DISK 500GB").leftJustified(40, ' '));
}
