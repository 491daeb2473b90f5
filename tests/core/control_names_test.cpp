// Every box, list and up-down of every dialog template, and every "Change" button, has a spoken name:
// the templates are read from the resource script itself, so a control added later without a name fails.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/control_names.h"

namespace bix {
namespace {

// Works out from the text of the resource script which controls need a spoken name, then looks
// each one up in what controlNames returns for its dialog. The ids come from the #define lines of
// ids.h, and evaluate turns a control's id expression into a number with them. A dialog or control
// id that cannot be worked out becomes -1, which the test refuses instead of skipping.
std::string readSource(const std::string& path) {
    std::ifstream in(std::string(BIX_SOURCE_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::map<std::string, int> idValues() {
    std::map<std::string, int> ids;
    const std::string text = readSource("resources/ids.h");
    const std::regex define(R"(#define\s+(\w+)\s+(\d+))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), define); it != std::sregex_iterator(); ++it) {
        ids[(*it)[1]] = std::stoi((*it)[2]);
    }
    // These two come from the Windows headers, not from ids.h, so they are added by hand.
    ids["IDOK"] = 1;
    ids["IDCANCEL"] = 2;
    return ids;
}

// "NAME", "NAME + k" or "NAME + 3 * k"; -1 when it cannot be read.
int evaluate(const std::string& expression, const std::map<std::string, int>& ids) {
    std::smatch m;
    const std::regex form(R"(\s*(\w+)\s*(?:\+\s*(?:(\d+)\s*\*\s*)?(\d+))?\s*)");
    if (!std::regex_match(expression, m, form)) return -1;
    const auto found = ids.find(m[1]);
    if (found == ids.end()) return -1;
    // For "NAME + 3 * 11" the factor is 3 and the offset 11, which adds 33. Without a product the
    // factor group stays unmatched and counts as 1.
    const int factor = m[2].matched ? std::stoi(m[2]) : 1;
    const int offset = m[3].matched ? std::stoi(m[3]) : 0;
    return found->second + factor * offset;
}

struct Control {
    std::string line;
    int id;
};

// The controls of each template that need a name of their own.
std::map<int, std::vector<Control>> unnamedControls() {
    const std::map<std::string, int> ids = idValues();
    std::map<int, std::vector<Control>> out;
    std::istringstream script(readSource("resources/bix.rc"));
    const std::regex dialog(R"(^(\w+)\s+DIALOGEX\b)");
    const std::regex box(R"(^\s*(?:EDITTEXT|COMBOBOX)\s+([^,]+),)");
    const std::regex upDown(R"(^\s*CONTROL\s+"[^"]*",\s*([^,]+),\s*(?:UPDOWN_CLASS|"msctls_updown32"))");
    const std::regex change(R"(^\s*PUSHBUTTON\s+"Change",\s*([^,]+),)");
    int current = -1;
    std::string line;
    // The script is read line by line, and a control belongs to the last DIALOGEX line before it.
    // The patterns need the keyword and the id on the same line.
    while (std::getline(script, line)) {
        std::smatch m;
        if (std::regex_search(line, m, dialog)) {
            current = ids.count(m[1]) != 0 ? ids.at(m[1]) : -1;
            // Makes the entry even if no control follows, so the template is still counted and its
            // names are still checked for duplicates.
            out[current];
        } else if (current != -1 && (std::regex_search(line, m, box) || std::regex_search(line, m, upDown) ||
                                     std::regex_search(line, m, change))) {
            out[current].push_back({line, evaluate(m[1], ids)});
        }
    }
    return out;
}

TEST(ControlNames, EveryBoxListUpDownAndChangeButtonOfEveryTemplateHasOne) {
    const std::map<int, std::vector<Control>> templates = unnamedControls();
    // A file that cannot be opened reads as empty text and gives no templates. Without this floor
    // the loops would then pass with nothing checked.
    ASSERT_GE(templates.size(), 8u) << "the dialog templates of the resource script";
    size_t checked = 0;
    for (const auto& [dialog, controls] : templates) {
        ASSERT_NE(dialog, -1);
        std::map<int, std::string> names;
        for (const ControlName& n : controlNames(dialog)) {
            EXPECT_TRUE(n.name != nullptr && *n.name != '\0') << "dialog " << dialog << ", control " << n.id;
            EXPECT_TRUE(names.emplace(n.id, n.name).second) << "dialog " << dialog << " names control " << n.id << " twice";
        }
        for (const Control& c : controls) {
            ASSERT_NE(c.id, -1) << c.line;
            EXPECT_EQ(names.count(c.id), 1u) << "dialog " << dialog << " has no name for: " << c.line;
            ++checked;
        }
    }
    EXPECT_GT(checked, 60u) << "the Quick Set page alone has 48";
}

TEST(ControlNames, PresetsAreNumberedAsThePageShowsThem) {
    std::map<int, std::string> names;
    for (const ControlName& n : controlNames(1027)) names[n.id] = n.name;
    EXPECT_EQ(names[3000], "Preset 1 time");
    EXPECT_EQ(names[1306], "Preset 1 time");
    // The ids run in threes from 3000: time, unit, label. Preset 12 is index 11, so its unit is
    // 3001 + 33 = 3034; the label of preset 5 is 3002 + 12 = 3014.
    EXPECT_EQ(names[3001 + 3 * 11], "Preset 12 unit");
    EXPECT_EQ(names[3002 + 3 * 4], "Preset 5 label");
    EXPECT_TRUE(controlNames(9999).empty());
}

}  // namespace
}  // namespace bix
