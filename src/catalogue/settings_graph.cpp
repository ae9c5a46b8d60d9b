// The settings file's object graph. Writing follows what .NET's serialiser would record for the
// game's classes: member types on every class record, each list as System.Collections.Generic
// List`1 of the entry class with _items, _size and _version, and strings never shared (so two
// equal file names are two string objects, as in a record built field by field). Reading is
// strict about the shape, class by class and member by member, so that a file of another version
// or a damaged one is refused whole rather than half applied.
#include "catalogue/settings_graph.h"

#include <type_traits>
#include <variant>

#include "platform/nrbf/list.h"
#include "platform/quoted.h"

namespace GameSettings {

namespace {

namespace nrbf = platform::nrbf;
using nrbf::ClassInfo;
using nrbf::ClassInfoPtr;
using nrbf::ClassObject;
using nrbf::Graph;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::Value;

// Both names are written to the file and compared when it is read, so changing one makes existing
// settings files unreadable.
constexpr const char* settingsClassName = "GameSettings.FormattedSetting";
constexpr const char* catalogueClassName = "levels.MahjongLevels";

// Any type other than DualLevel gets the single-sided name, so a third kind of entry would need
// its own case here.
template <class Entry>
constexpr const char* entryClassName() {
    return std::is_same_v<Entry, levels::DualLevel> ? "levels.DualLevel" : "levels.SingleLevel";
}

// The order of the members is part of the format. settingsGraph lists its values in this order and
// Decoder::settings picks them by index, 0 for SelectedDualLevelNumber up to 7 for soundEnabled,
// so a change here must be made in both. The description is built once and shared by writer and
// reader.
const ClassInfoPtr& settingsClass() {
    static const ClassInfoPtr info = nrbf::makeClass(
        settingsClassName, settingsLibrary,
        {{"SelectedDualLevelNumber", TypeInfo::of(PrimitiveType::Int32)},
         {"SelectedDualLevelFile", TypeInfo::string()},
         {"SelectedSingleLevelNumber", TypeInfo::of(PrimitiveType::Int32)},
         {"SelectedSingleLevelFile", TypeInfo::string()},
         {"gui_switcher2", TypeInfo::of(PrimitiveType::Boolean)},
         {"gui_switcher1", TypeInfo::of(PrimitiveType::Boolean)},
         {"levels", TypeInfo::userClass(catalogueClassName, settingsLibrary)},
         {"soundEnabled", TypeInfo::of(PrimitiveType::Boolean)}});
    return info;
}

// addCatalogue and Decoder::catalogue rely on this order, with the two lists at 0 and 1 and the
// scratch values at 2 to 6. The list members carry the full generic class name, which includes the
// entry class and its library.
const ClassInfoPtr& catalogueClass() {
    static const ClassInfoPtr info = nrbf::makeClass(
        catalogueClassName, settingsLibrary,
        {{"DualLevels", TypeInfo::systemClass(nrbf::listClassName("levels.DualLevel", settingsLibrary))},
         {"SingleLevels", TypeInfo::systemClass(nrbf::listClassName("levels.SingleLevel", settingsLibrary))},
         {"currentName", TypeInfo::string()},
         {"currentLayers", TypeInfo::of(PrimitiveType::Int32)},
         {"currentWidth", TypeInfo::of(PrimitiveType::Int32)},
         {"currentHeight", TypeInfo::of(PrimitiveType::Int32)},
         {"currentSize", TypeInfo::of(PrimitiveType::Single)}});
    return info;
}

// Each entry type has its own static description, so the two kinds differ in class name but share
// one member layout. addEntries and Decoder::entries use the same order, from solved at 0 to size
// at 4.
template <class Entry>
const ClassInfoPtr& entryClass() {
    static const ClassInfoPtr info = nrbf::makeClass(entryClassName<Entry>(), settingsLibrary,
                                                     {{"solved", TypeInfo::of(PrimitiveType::Boolean)},
                                                      {"solveTime", TypeInfo::of(PrimitiveType::Single)},
                                                      {"levelName", TypeInfo::string()},
                                                      {"fileName", TypeInfo::string()},
                                                      {"size", TypeInfo::of(PrimitiveType::Single)}});
    return info;
}

// --- writing ------------------------------------------------------------------------------------

Value optionalString(Graph& graph, const std::optional<std::string>& text) {
    // Null and an empty string stay distinct in the file: a missing value is written as null,
    // while "" becomes a string object. Decoder::text keeps the two apart when reading.
    if (!text) return nrbf::Null{};
    return graph.addString(*text);
}

// Adds one object per entry, then the list object that refers to them in the same order. The name
// and file name are added as new strings for each entry, even when an equal text is already in the
// graph.
template <class Entry>
Value addEntries(Graph& graph, const std::vector<Entry>& entries) {
    const ClassInfoPtr info = entryClass<Entry>();
    std::vector<Value> refs;
    refs.reserve(entries.size());
    for (const Entry& entry : entries) {
        refs.push_back(graph.add(ClassObject{info,
                                             {entry.solved, entry.solveTime, graph.addString(entry.levelName),
                                              graph.addString(entry.fileName), entry.size}}));
    }
    // A list grown by adding: capacity 4, 8, 16, ... and one change per entry added.
    const auto count = static_cast<std::int32_t>(entries.size());
    // Five entries, for example, give a capacity of 8, while `count` records 5 changes as the
    // list's version.
    return nrbf::addList(graph, entryClassName<Entry>(), settingsLibrary, std::move(refs),
                         nrbf::capacityAfterAdds(entries.size()), count);
}

// Both lists must be in the graph first, because the catalogue object holds only references to
// them.
Value addCatalogue(Graph& graph, const levels::MahjongLevels& catalogue) {
    const Value duals = addEntries(graph, catalogue.DualLevels);
    const Value singles = addEntries(graph, catalogue.SingleLevels);
    return graph.add(ClassObject{catalogueClass(),
                                 {duals, singles, optionalString(graph, catalogue.currentName),
                                  std::int32_t{catalogue.currentLayers}, std::int32_t{catalogue.currentWidth},
                                  std::int32_t{catalogue.currentHeight}, catalogue.currentSize}});
}

// --- reading ------------------------------------------------------------------------------------

class Decoder {
public:
    // Keeps references to both arguments, so the graph and the error string must outlive the
    // decoder.
    Decoder(const Graph& graph, std::string& error) : graph_(graph), error_(error) {}

    // Decodes into a local record that is returned only when every member has passed, so a caller
    // never gets a half-filled one. The checks are joined by ||, which stops at the first failure
    // and leaves that failure's text in the error string.
    std::optional<FormattedSetting> settings() {
        // Checking the class first is what makes the fixed indices below meaningful: object()
        // accepts only a class with the same eight member names in the same order.
        const ClassObject* root = object(graph_.root, *settingsClass(), "the root");
        if (!root) return std::nullopt;
        FormattedSetting settings;
        const std::vector<Value>& v = root->values;
        if (!primitive(v[0], settings.SelectedDualLevelNumber, *root, 0) ||
            !text(v[1], settings.SelectedDualLevelFile, *root, 1) ||
            !primitive(v[2], settings.SelectedSingleLevelNumber, *root, 2) ||
            !text(v[3], settings.SelectedSingleLevelFile, *root, 3) ||
            !primitive(v[4], settings.gui_switcher2, *root, 4) || !primitive(v[5], settings.gui_switcher1, *root, 5) ||
            !primitive(v[7], settings.soundEnabled, *root, 7)) {
            return std::nullopt;
        }
        // A null catalogue is accepted and leaves `levels` empty, which the settings editor takes
        // as a reason to keep the catalogue it has.
        if (!std::holds_alternative<nrbf::Null>(v[6])) {
            settings.levels = std::make_shared<levels::MahjongLevels>();
            if (!catalogue(v[6], *settings.levels)) return std::nullopt;
        }
        return settings;
    }

private:
    // Returns false so that a check can record its reason and leave in one statement.
    bool fail(const std::string& why) {
        error_ = why;
        return false;
    }

    // The index must be a valid one for the object's member list; callers pass the fixed positions
    // of a class that object() has already matched.
    static std::string memberOf(const ClassObject& object, std::size_t index) {
        return "member " + object.info->members[index].name + " of " + object.info->name;
    }

    // The class object `value` refers to, when it is of the class `expected` describes, with the
    // same members in the same order.
    const ClassObject* object(const Value& value, const ClassInfo& expected, const std::string& where) {
        const ClassObject* found = graph_.classAt(value);
        if (!found) {
            fail(where + " is not an object of class " + expected.name);
            return nullptr;
        }
        // Only the class name is compared, not its library, so a record stored under another
        // library name is still accepted.
        if (found->info->name != expected.name) {
            fail(where + " is of class " + platform::quoted(found->info->name) + ", not " + expected.name);
            return nullptr;
        }
        // The message quotes both member lists, so the log shows which member is missing, renamed
        // or out of place.
        if (!sameMembers(*found->info, expected)) {
            fail(expected.name + " has the members " + platform::quoted(memberList(*found->info), 240) + ", not " +
                 platform::quoted(memberList(expected), 240));
            return nullptr;
        }
        return found;
    }

    // Compares count, names and order but not the declared types. A wrong type is caught later,
    // when primitive() or text() looks at the value itself.
    static bool sameMembers(const ClassInfo& found, const ClassInfo& expected) {
        if (found.members.size() != expected.members.size()) return false;
        for (std::size_t i = 0; i < found.members.size(); ++i) {
            if (found.members[i].name != expected.members[i].name) return false;
        }
        return true;
    }

    static std::string memberList(const ClassInfo& info) {
        std::string list;
        for (const nrbf::Member& member : info.members) list += (list.empty() ? "" : ", ") + member.name;
        return list;
    }

    // Accepts only a value stored as exactly type T, with no conversion: an Int32 where a Single
    // is expected is refused, even if the number would fit. `out` is left as it was on failure.
    template <class T>
    bool primitive(const Value& value, T& out, const ClassObject& owner, std::size_t index) {
        const T* stored = std::get_if<T>(&value);
        if (!stored) {
            // The default value T{} is made only to look up the name of the expected type for the
            // message.
            return fail(memberOf(owner, index) + " is not " +
                        nrbf::nameOf(nrbf::primitiveTypeOf(Value{T{}})) + " but " + describe(value));
        }
        out = *stored;
        return true;
    }

    // Null is a valid string member and clears `out`; anything else that is not a string is a
    // failure.
    bool text(const Value& value, std::optional<std::string>& out, const ClassObject& owner, std::size_t index) {
        if (std::holds_alternative<nrbf::Null>(value)) {
            out.reset();
            return true;
        }
        const std::string* found = graph_.stringAt(value);
        if (!found) return fail(memberOf(owner, index) + " is not a string but " + describe(value));
        out = *found;
        return true;
    }

    // Names the kind of a value for error messages. Null, objects, arrays and strings are ruled
    // out first, so that only primitive values are left for the last line.
    std::string describe(const Value& value) const {
        if (std::holds_alternative<nrbf::Null>(value)) return "null";
        if (const ClassObject* object = graph_.classAt(value)) {
            return "an object of class " + platform::quoted(object->info->name);
        }
        if (graph_.arrayAt(value)) return "an array";
        if (graph_.stringAt(value)) return "a string";
        return std::string("a ") + nrbf::nameOf(nrbf::primitiveTypeOf(value));
    }

    bool catalogue(const Value& value, levels::MahjongLevels& out) {
        // `this->` is needed because the local variable `object` hides the member function of the
        // same name.
        const ClassObject* object = this->object(value, *catalogueClass(), "member levels");
        if (!object) return false;
        const std::vector<Value>& v = object->values;
        // The && chain reads the members in order and stops at the first failure. `out` may then
        // be partly filled, which does no harm because settings() discards the whole record.
        return entries(v[0], out.DualLevels, "DualLevels") && entries(v[1], out.SingleLevels, "SingleLevels") &&
               text(v[2], out.currentName, *object, 2) && primitive(v[3], out.currentLayers, *object, 3) &&
               primitive(v[4], out.currentWidth, *object, 4) && primitive(v[5], out.currentHeight, *object, 5) &&
               primitive(v[6], out.currentSize, *object, 6);
    }

    // A list that is absent reads as an empty one.
    template <class Entry>
    bool entries(const Value& value, std::vector<Entry>& out, const std::string& name) {
        out.clear();
        if (std::holds_alternative<nrbf::Null>(value)) return true;
        // A value that refers to no class object gives a null pointer here, which the test below
        // turns into an error.
        const ClassObject* list = graph_.classAt(value);
        // The list's class name ends in the entry class's library, which is not checked.
        const std::string anyLibrary = nrbf::listClassName(entryClassName<Entry>(), "");
        // In .NET's names for generic types the library is followed by two closing brackets.
        // Cutting them off leaves a prefix that ends where the library name would begin, so it
        // matches a list of this entry class from any library. A shorter class name cannot match,
        // since the comparison covers the whole prefix.
        const std::string prefix = anyLibrary.substr(0, anyLibrary.size() - 2);
        if (!list || list->info->name.compare(0, prefix.size(), prefix) != 0) {
            return fail(name + " is " + describe(value) + ", not a list of " + entryClassName<Entry>());
        }
        // The list is checked by its own member names here, because object() compares the full
        // class name and would insist on one library.
        static const std::vector<std::string> listMembers = {"_items", "_size", "_version"};
        if (list->info->members.size() != listMembers.size()) return fail(name + " has the members of no list");
        for (std::size_t i = 0; i < listMembers.size(); ++i) {
            if (list->info->members[i].name != listMembers[i]) return fail(name + " has the members of no list");
        }
        std::string why;
        // Turns the list object into its entries; a failure comes back as text in `why` and is
        // passed on with the list's name in front.
        const std::optional<std::vector<Value>> items = nrbf::listItems(graph_, value, &why);
        if (!items) return fail(name + ": " + why);
        out.reserve(items->size());
        for (std::size_t k = 0; k < items->size(); ++k) {
            const std::string where = name + " entry " + std::to_string(k);
            // A null entry fails here as well, since it refers to no object. One bad entry refuses
            // the whole file, unlike a file name of the wrong form, which costs only its own entry
            // later in the settings editor.
            const ClassObject* record = object((*items)[k], *entryClass<Entry>(), where);
            if (!record) return false;
            Entry entry;
            std::optional<std::string> levelName, fileName;
            const std::vector<Value>& v = record->values;
            if (!primitive(v[0], entry.solved, *record, 0) || !primitive(v[1], entry.solveTime, *record, 1) ||
                !text(v[2], levelName, *record, 2) || !text(v[3], fileName, *record, 3) ||
                !primitive(v[4], entry.size, *record, 4)) {
                return false;
            }
            // An entry's strings cannot be null, so a stored null becomes an empty string. An
            // empty file name has no letter and digits, so the settings editor drops that entry
            // after decoding.
            entry.levelName = levelName.value_or("");
            entry.fileName = fileName.value_or("");
            out.push_back(std::move(entry));
        }
        return true;
    }

    const Graph& graph_;
    std::string& error_;
};

}  // namespace

// Builds the parts before the root, because the root's values are references that graph.add and
// graph.addString return. A record without a catalogue gets null as its levels member, which the
// decoder accepts.
platform::nrbf::Graph settingsGraph(const FormattedSetting& settings) {
    Graph graph;
    // Objects are added in any order: the writer numbers them by where they are first used.
    const Value catalogue = settings.levels ? addCatalogue(graph, *settings.levels) : Value{nrbf::Null{}};
    const Value dualFile = optionalString(graph, settings.SelectedDualLevelFile);
    const Value singleFile = optionalString(graph, settings.SelectedSingleLevelFile);
    // The values follow the member order of settingsClass(): the selections, the two switches with
    // gui_switcher2 first, the catalogue and the sound flag.
    graph.root = graph.add(ClassObject{settingsClass(),
                                       {std::int32_t{settings.SelectedDualLevelNumber}, dualFile,
                                        std::int32_t{settings.SelectedSingleLevelNumber}, singleFile,
                                        settings.gui_switcher2, settings.gui_switcher1, catalogue,
                                        settings.soundEnabled}});
    return graph;
}

// The decoder lives only for this call, so the references it keeps to both arguments stay valid.
std::optional<FormattedSetting> settingsFromGraph(const platform::nrbf::Graph& graph, std::string& error) {
    return Decoder(graph, error).settings();
}

}  // namespace GameSettings
