#pragma once

#include <QByteArrayView>

#include <array>
#include <cstdint>

// A run of 16-bit words of the IDENTIFY data.
struct WordRange {
    int first;
    int count;
};

// Words 0 to 127 of a disk's ATA IDENTIFY data, little-endian words as the drive sends them.
// All zero when nothing was read.
struct IdentifyBlock {
    static constexpr int size = 256;
    std::array<std::uint8_t, size> bytes{};

    std::uint16_t word(int index) const
    {
        const auto at = std::size_t(index) * 2;
        return std::uint16_t(bytes[at] | bytes[at + 1] << 8);
    }
    QByteArrayView words(WordRange range) const
    {
        return QByteArrayView(bytes.data() + (std::ptrdiff_t(range.first) * 2), qsizetype(range.count) * 2);
    }
    // Overwrites the block with the first 256 bytes of data.
    void fill(QByteArrayView data);
};

// The ATA string fields: two characters a word, the first in the high byte.
namespace identifyfield {
constexpr WordRange serial{10, 10};
constexpr WordRange firmware{23, 4};
constexpr WordRange model{27, 20};
constexpr WordRange strings[] = {model, firmware, serial};
} // namespace identifyfield

// The unsigned sum of the 34 words of the model, firmware revision and serial number fields.
std::uint32_t identifyStringWordSum(const IdentifyBlock &block);

// The disk signature the platform reports for a block:
// ((word 1 + word 3 + word 6 + word 21) * 65536 + string word sum) mod 2^32, all words unsigned.
std::uint32_t identifySignature(const IdentifyBlock &block);
