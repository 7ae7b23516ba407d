// picpack: packs a 24-bit picture file for the programs' resources, and
// checks that it unpacks to the same pixels.
//   picpack IN.bmp OUT.pkp
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "art/picture_codec.h"

namespace {

uint32_t Le(const std::vector<uint8_t>& b, std::size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | b[at + i];
    return v;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: picpack IN.bmp OUT.pkp\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M' || Le(file, 28, 2) != 24 ||
        Le(file, 30, 4) != 0) {
        std::fprintf(stderr, "picpack: %s is not an uncompressed 24-bit picture\n", argv[1]);
        return 1;
    }
    const int width = static_cast<int>(Le(file, 18, 4));
    const int rawHeight = static_cast<int>(Le(file, 22, 4));
    const bool bottomUp = rawHeight > 0;
    const int height = bottomUp ? rawHeight : -rawHeight;
    const std::size_t offset = Le(file, 10, 4);
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t(3);
    if (width <= 0 || height <= 0 || offset + stride * height > file.size()) {
        std::fprintf(stderr, "picpack: %s is cut short\n", argv[1]);
        return 1;
    }
    std::vector<uint8_t> bgr;
    bgr.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const std::size_t row =
            offset + stride * static_cast<std::size_t>(bottomUp ? height - 1 - y : y);
        bgr.insert(bgr.end(), file.begin() + row,
                   file.begin() + row + static_cast<std::size_t>(width) * 3);
    }
    const std::vector<uint8_t> packed = artcodec::Pack(width, height, bgr);
    int w = 0, h = 0;
    std::vector<uint8_t> back;
    if (!artcodec::Unpack(packed.data(), packed.size(), w, h, back) || w != width || h != height ||
        back != bgr) {
        std::fprintf(stderr, "picpack: %s does not unpack to the same pixels\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(packed.data()),
              static_cast<std::streamsize>(packed.size()));
    std::printf("picpack: %s %zu -> %zu bytes\n", argv[1], file.size(), packed.size());
    return out ? 0 : 1;
}
