// The word-list parser: comment, capacity and section marks, sound name/path pairs and alarm texts.
#include "dialogs/word_lists.h"

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/text.h"

namespace bix {
namespace {

// Turns the bytes of the word-list file into soundList and textList. loadWordLists reads the file
// and parseWordLists feeds it byte by byte to WordListParser, which gathers a line, notes the
// marks met in it and decides at the carriage return what the line was. Capacity lines count only
// until the first stored line, which sizes both lists.
constexpr char kWordListName[] = "dWords.txt";

enum class Section { None, Sounds, Texts };

class WordListParser {
public:
    // The old lists go at once, so a file without entries leaves both empty and both counts at 0.
    explicit WordListParser(RuntimeState& rt) : rt_(rt) {
        rt_.soundList.clear();
        rt_.textList.clear();
        rt_.soundCount = 0;
        rt_.textCount = 0;
    }

    // A mark counts anywhere in a line and is not kept as text: "a-b" is gathered as "ab" with the
    // capacity mark set. Line feeds are dropped, so they never start the next line.
    void feed(uint8_t byte) {
        switch (byte) {
            case '#': commentMark_ = true; break;
            case '-': capacityMark_ = true; break;
            case '*': sectionMark_ = true; break;
            case '\n': break;
            case '\r':
                handleLine();
                line_.clear();
                break;
            default:
                // Beyond the limit the characters are dropped; the line still ends only at a carriage return.
                if (line_.size() < kWordLineLimit) line_.push_back(static_cast<char>(byte));
                break;
        }
    }

private:
    // For example "#-s20" sets two marks: the capacity is taken at this line end, and the comment
    // mark left over makes the next plain line be skipped. Unmarked lines of fewer than three
    // characters count as blank.
    void handleLine() {
        // Each line end consumes at most one mark, in this order; the others wait for the next line end.
        if (sectionMark_) {
            sectionMark_ = false;
            chooseSection();
        } else if (capacityMark_) {
            capacityMark_ = false;
            if (!created_) setCapacity();
        } else if (commentMark_ || textLength() < 3) {
            commentMark_ = false;
        } else {
            storeData();
        }
    }

    // The line as the NUL-terminated text it is stored as (a NUL byte in the file ends it).
    size_t textLength() const { return std::strlen(line_.c_str()); }

    // Three letters in any case decide, so "*Sounds" and "*SOU" both open the sounds. An unknown
    // heading leaves the current section in force.
    void chooseSection() {
        std::string head = line_.substr(0, 3);
        lowerAscii(head);
        if (head == "sou") section_ = Section::Sounds;
        else if (head == "tex") section_ = Section::Texts;
    }

    // "-s25" arrives as "s25": the letter picks the list and the digits after it give 25. Numbers
    // from 11 to 199 are taken; others leave the capacity as it was.
    void setCapacity() {
        if (line_.empty()) return;
        const uint32_t n = parseDecimal(line_.c_str() + 1);
        if (n <= kDefaultListCapacity || n >= 200) return;
        const char kind = line_[0];
        if (kind == 's' || kind == 'S') soundCapacity_ = n;
        else if (kind == 't' || kind == 'T') textCapacity_ = n;
    }

    void storeData() {
        if (!created_) {
            rt_.soundList.assign(soundCapacity_, SoundListEntry{});
            rt_.textList.assign(textCapacity_, ListText{});
            created_ = true;
        }
        // The count is tested against the capacity before it serves as index, so lines beyond a
        // full list are dropped.
        if (section_ == Section::Sounds && rt_.soundCount < soundCapacity_) {
            SoundListEntry& entry = rt_.soundList[rt_.soundCount];
            if (expectName_) {
                copyText(entry.name, line_.c_str());
            } else {
                copyText(entry.path, line_.c_str());
                // The count rises only with the path: "Bell" and then "bell.wav" fill row 0 and
                // make it 1. A name still waiting for its path is not counted.
                ++rt_.soundCount;
            }
            expectName_ = !expectName_;
        } else if (section_ == Section::Texts && rt_.textCount < textCapacity_) {
            copyText(rt_.textList[rt_.textCount].text, line_.c_str());
            ++rt_.textCount;
        }
    }

    RuntimeState& rt_;
    uint32_t soundCapacity_ = kDefaultListCapacity;
    uint32_t textCapacity_ = kDefaultListCapacity;
    Section section_ = Section::None;
    bool expectName_ = true;
    bool commentMark_ = false;
    bool capacityMark_ = false;
    bool sectionMark_ = false;
    bool created_ = false;
    std::string line_;
};

}  // namespace

uint32_t parseWordLists(RuntimeState& rt, const uint8_t* data, size_t size) {
    WordListParser parser(rt);
    for (size_t i = 0; i < size; ++i) parser.feed(data[i]);
    return rt.soundCount != 0 || rt.textCount != 0 ? 1 : 0;
}

uint32_t loadWordLists(Core& core) {
    RuntimeState& rt = core.rt;
    const std::string path = std::string(rt.dataFolder) + kWordListName;
    constexpr size_t kWholeFile = std::numeric_limits<size_t>::max();
    std::vector<uint8_t> data;
    if (!core.host.readFile(path, kWholeFile, data)) {
        // A copy that fails leaves the file missing, which the read below finds.
        (void)core.host.copyFile(std::string(rt.programFolder) + kWordListName, path);
        if (!core.host.readFile(path, kWholeFile, data)) data.clear();
    }
    return parseWordLists(rt, data.data(), data.size());
}

}  // namespace bix
