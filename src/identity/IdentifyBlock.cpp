#include "identity/IdentifyBlock.h"

#include <algorithm>

void IdentifyBlock::fill(QByteArrayView data)
{
    // Data shorter than the block leaves the remaining bytes as they were.
    std::copy_n(data.begin(), std::min<qsizetype>(size, data.size()), bytes.begin());
}

std::uint32_t identifyStringWordSum(const IdentifyBlock &block)
{
    std::uint32_t sum = 0;
    for (const WordRange field : identifyfield::strings) {
        for (int w = field.first; w < field.first + field.count; ++w)
            sum += block.word(w);
    }
    return sum;
}

std::uint32_t identifySignature(const IdentifyBlock &block)
{
    const std::uint32_t geometry = std::uint32_t(block.word(1)) + block.word(3) + block.word(6) + block.word(21);
    return (geometry * 65536U) + identifyStringWordSum(block);
}
