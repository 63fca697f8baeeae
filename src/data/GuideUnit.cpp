/*
 * Turns the text of a tutorial XML file into guides keyed by id, each with its steps in document
 * order. Parse collects the catalog elements and has GuideUnit::Load read each child element as a
 * guide, which in turn has GuideStepUnit::load read each step. Errors travel back up as a
 * RecordStatus, with the guide, step and file added to the message on the way. The result is all
 * or nothing: on failure the map is left empty.
 */
#include "data/GuideUnit.h"

#include <string_view>

#include "data/FileTools.h"

using engine::RecordStatus;

namespace {

// Reads integer attributes into fields until one is not a number.
class IntReader {
public:
    // Keeps a reference to the node handle, which must therefore outlive the reader.
    explicit IntReader(const pugi::xml_node& elem) : elem_(elem) {}
    bool Read(const char* name, int32_t& into) {
        // After the first bad attribute the later reads do nothing, so a caller can read a whole
        // run and check ok() once. If posX and width are both bad, the message names posX, the one
        // read first.
        if (!ok_) return false;
        auto value = FileTools::getInt(elem_, name);
        if (!value) {
            ok_ = false;
            bad_ = name;
            return false;
        }
        into = *value;
        return true;
    }
    bool Read(const char* name, float& into) {
        // Goes through the integer overload, so float fields share its failure handling and take
        // whole numbers only.
        int32_t whole = 0;
        if (!Read(name, whole)) return false;
        into = static_cast<float>(whole);
        return true;
    }
    bool ok() const { return ok_; }
    RecordStatus Failure(const char* what) const {
        return RecordStatus::Fail(std::string(what) + " attribute \"" + bad_ +
                                  "\" is not a whole number (\"" + FileTools::getString(elem_, bad_) + "\")");
    }

private:
    const pugi::xml_node& elem_;
    bool ok_ = true;
    const char* bad_ = "";
};

}  // namespace

RecordStatus GuideStepUnit::load(const pugi::xml_node& elem) {
    IntReader ints(elem);
    ints.Read("type", stepType);
    stepString = FileTools::getString(elem, "stepString");
    buttonStr = FileTools::getString(elem, "buttonStr");
    ints.Read("direction", direction);
    ints.Read("posX", posX);
    ints.Read("posY", posY);
    ints.Read("width", width);
    ints.Read("height", height);
    ints.Read("posType", posType);
    ints.Read("animationType", animationType);
    ints.Read("stepAfterCondition", stepAfterCondition);
    ints.Read("waitTime", waitTime);
    stepAfterString = FileTools::getString(elem, "stepAfterString");
    afterBtnString = FileTools::getString(elem, "afterBtnString");
    ints.Read("showGirl", showNpcIndex);
    if (!ints.ok()) return ints.Failure("step");
    // The last three are one group whose failure leaves them at their defaults.
    if (auto scale = FileTools::getInt(elem, "animationScaleType")) {
        animationScaleType = *scale;
        afterBtnParams = FileTools::getString(elem, "afterBtnParams");
        mapTilePoses = FileTools::getString(elem, "mapTilePoses");
    }
    return RecordStatus::Ok();
}

RecordStatus GuideUnit::Load(const pugi::xml_node& elem) {
    IntReader ints(elem);
    ints.Read("id", id);
    name = FileTools::getString(elem, "name");
    ints.Read("conditionType", conditionType);
    ints.Read("conditionValue", conditionValue);
    ints.Read("preGuideId", preGuideId);
    if (!ints.ok()) return ints.Failure("guide");
    steps.clear();
    // Without a "steps" element pugixml returns a null node whose first_child() is null as well,
    // so the guide loads with no steps.
    pugi::xml_node list = elem.child("steps");
    for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling()) {
        // Comments and text are siblings too and are passed over; the name of an element is not
        // checked.
        if (child.type() != pugi::node_element) continue;
        GuideStepUnit step;
        // steps.size() is the zero-based index of the failing step: a bad third step is reported
        // as step 2.
        if (auto s = step.load(child); !s)
            return RecordStatus::Fail("guide " + std::to_string(id) + " step " +
                                      std::to_string(steps.size()) + ": " + s.error());
        steps.push_back(std::move(step));
    }
    return RecordStatus::Ok();
}

const char* GuideScripts::FileForTriple(int tripleIndex) {
    static constexpr const char* kFiles[] = {"guides.xml", "guides_en.xml", "guides_ct.xml"};
    // An index outside 0..2 falls back to guides_en.xml, so 5 gives the same file as 1.
    return kFiles[tripleIndex >= 0 && tripleIndex < 3 ? tripleIndex : 1];
}

RecordStatus GuideScripts::Parse(const std::string& text, const std::string& file,
                                 std::map<int32_t, GuideUnit>& into) {
    into.clear();
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed)
        return RecordStatus::Fail(file + " is not XML: " + parsed.description() + " at byte " +
                                  std::to_string(parsed.offset));
    // Every "catalog" element at any depth, in document order.
    struct Catalogs : pugi::xml_tree_walker {
        std::vector<pugi::xml_node> found;
        bool for_each(pugi::xml_node& node) override {
            if (node.type() == pugi::node_element && std::string_view(node.name()) == "catalog")
                found.push_back(node);
            // Returning true keeps the walk going; false would end it at this node.
            return true;
        }
    } catalogs;
    // The collected node handles are usable only while doc lives, so the guides are built from
    // them before returning.
    doc.traverse(catalogs);
    for (const pugi::xml_node& catalog : catalogs.found) {
        for (pugi::xml_node elem = catalog.first_child(); elem; elem = elem.next_sibling()) {
            if (elem.type() != pugi::node_element) continue;
            GuideUnit guide;
            if (auto s = guide.Load(elem); !s) {
                into.clear();
                return RecordStatus::Fail(file + ": " + s.error());
            }
            // Ids must be unique across all catalogs of the file, not just within one.
            if (into.count(guide.id)) {
                into.clear();
                return RecordStatus::Fail(file + ": guide id " + std::to_string(guide.id) +
                                          " is there twice");
            }
            const int32_t id = guide.id;
            into.emplace(id, std::move(guide));
        }
    }
    return RecordStatus::Ok();
}
