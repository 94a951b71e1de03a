// Writes the fuzzer's seeds into a folder: the hand-built samples, and, when
// a built-in window table is given, every description in it with its
// pictures shrunk to a few pixels (the structure is what the reader walks;
// megabytes of pixels would only slow the fuzzer down).
#include "codec_samples.h"

#include "designs/description.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

// Opens the file in binary mode, so no newline translation alters the bytes. The stream is checked
// once, after the write, which catches both a file that could not be opened and a write that
// failed; either becomes a runtime_error naming the path.
void save(const std::string& folder, const std::string& name, const desc::Bytes& bytes)
{
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + folder + "/" + name);
}

// Every Picture property at every depth gets a 2 x 2 grey BMP from the samples in place of its
// bitmap. Properties of any other kind are left as they are.
void shrinkPictures(desc::Element& e)
{
    for (desc::Property& p : e.properties)
        if (auto* picture = std::get_if<desc::Picture>(&p.value))
            picture->bmp = codec_samples::bmp(2, 2, 0x80, 0x80, 0x80);
    for (desc::Element& child : e.children)
        shrinkPictures(child);
}

// Reads the whole table file into memory and reads each description in it. Each one has its
// pictures shrunk, is written again and is saved as builtin-N.bin, with N counting from 0. Returns
// how many were saved. A ReadError from any entry ends the run, and the seeds saved before it stay
// in the folder.
int builtinSeeds(const std::string& folder, const std::string& tablePath)
{
    std::ifstream in(tablePath, std::ios::binary);
    if (!in.is_open())
        throw std::runtime_error("cannot open the window table");
    const desc::Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    desc::WindowTable small;
    int n = 0;
    for (const desc::Bytes& bytes : desc::readTable(file).descriptions) {
        desc::Description d = desc::read(bytes);
        shrinkPictures(d.window);
        const desc::Bytes seed = desc::write(d);
        save(folder, "builtin-" + std::to_string(n++) + ".bin", seed);
        // Only the first three shrunk descriptions go into the table seed, so it stays small; its
        // other members keep their default values.
        if (small.descriptions.size() < 3)
            small.descriptions.push_back(seed);
    }
    // The table seed is saved even when the input table held no descriptions; it then holds none.
    save(folder, "builtin-table.bin", desc::writeTable(small));
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 is a usage error, 1 a failure while writing seeds, and 0 success.
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: fuzz_seed_writer SEED_FOLDER [WINDOW_TABLE_FILE]\n";
        return 2;
    }
    const std::string folder = argv[1];
    try {
        const desc::Bytes minimal = desc::write(codec_samples::minimal());
        const desc::Bytes kitchen = desc::write(codec_samples::kitchenSink());
        save(folder, "sample-minimal.bin", minimal);
        save(folder, "sample-kitchen-sink.bin", kitchen);
        // A table seed that holds both samples; the two further members are given empty braces.
        save(folder, "sample-table.bin", desc::writeTable({{minimal, kitchen}, {}, {}}));
        save(folder, "sample-media-settings.bin", desc::mediaPlayerSettings(4215, 735));
        int builtin = 0;
        if (argc == 3)
            builtin = builtinSeeds(folder, argv[2]);
        // The 4 matches the four sample saves above.
        std::cout << "fuzz_seed_writer: 4 sample seeds, " << builtin << " built-in descriptions\n";
    } catch (const std::exception& e) {
        // When a table path was given, every failure is reported with that path as prefix,
        // including a failure in the sample seeds.
        std::cerr << "fuzz_seed_writer: " << (argc == 3 ? std::string(argv[2]) + ": " : "") << e.what() << "\n";
        return 1;
    }
    return 0;
}
