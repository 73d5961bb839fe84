// Arbitrary bytes through the loading path (mark, declaration, UTF-8
// detection, conversion) and the parser; then a walk over everything found and
// one edit, whose result must parse again. Names fixed in the program must
// find what the same names as text find.
#include <cstddef>
#include <cstdint>
#include <string>

#include "xml/XmlDocument.h"
#include "xml/XmlName.h"

using talvane68::XmlDocument;
using talvane68::XmlName;

static constexpr XmlName kNames[] = {XmlName{u"ID"},
                                     XmlName{u"IDX"},
                                     XmlName{u"t1"},
                                     XmlName{u"t"},
                                     XmlName{u"a"},
                                     XmlName{u"SizeOfView"},
                                     XmlName{u"Cycles"},
                                     XmlName{u"IsAutoInterval"},
                                     XmlName{u"Sixteen_chars_xy"}};

// One step of the walk, taken on both documents: the same look-ups, by fixed
// names on one and by the same names as text on the other, must give the
// same values (the order matters when a tag repeats an attribute).
static void walk(XmlDocument& doc, XmlDocument& twin, int depth) {
    for (;;) {
        uint32_t next = doc.currentPos() ? doc.index()[doc.currentPos()].nextSibling
                                         : doc.index()[doc.parentPos()].firstChild;
        if (next == 0 || !doc.findNext(doc.tagName(next))) {
            break;
        }
        if (doc.currentPos() != next || !twin.findNext(twin.tagName(next)) || twin.currentPos() != next) {
            __builtin_trap();
        }
        for (const XmlName& name : kNames) {
            if (doc.rawAttribute(name) != twin.rawAttribute(name.view())) {
                __builtin_trap();
            }
        }
        (void)doc.attribute(u"ID");
        (void)twin.attribute(u"ID");
        if (depth < 64 && doc.enterElement()) {
            twin.enterElement();
            walk(doc, twin, depth + 1);
            doc.leaveElement();
            twin.leaveElement();
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    XmlDocument doc;
    doc.loadBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    for (uint32_t i = 1; i < doc.index().size(); ++i) {
        const auto& r = doc.index()[i];
        if (r.end() > doc.text().size() || r.startTagLength() > r.length) {
            __builtin_trap();
        }
    }
    XmlDocument twin;
    twin.loadBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    walk(doc, twin, 0);
    if (doc.appendElement(u"x") && doc.setAttribute(u"t1", u"<&>")) {
        XmlDocument again;
        again.setText(doc.text());
        if (again.index().size() < doc.index().size() && doc.isWellFormed()) {
            __builtin_trap();
        }
    }
    return 0;
}
