// The element tree, built with expat.
#include "import/xml_document.h"

#include <expat.h>

namespace tintora::import {

// Builds an element tree from XML text with expat and looks things up in it. ParseXml hands expat
// a TreeBuilder; OnStart attaches each new element and pushes it, OnText appends to the innermost
// open one, and OnEnd pops it. The finished tree goes to the caller, while the lookups return
// plain pointers that hold only as long as that tree lives.
const XmlElement* XmlElement::Child(std::string_view childName) const {
    for (const auto& child : children) {
        if (child->name == childName)
            return child.get();
    }
    return nullptr;
}

std::vector<const XmlElement*> XmlElement::Children(std::string_view childName) const {
    std::vector<const XmlElement*> found;
    for (const auto& child : children) {
        if (child->name == childName)
            found.push_back(child.get());
    }
    return found;
}

std::string XmlElement::Attribute(const std::string& attribute) const {
    const auto found = attributes.find(attribute);
    return found == attributes.end() ? std::string() : found->second;
}

namespace {

struct TreeBuilder {
    XML_Parser parser = nullptr;
    std::unique_ptr<XmlElement> root;
    // The path from the root to the innermost open element. These pointers own nothing: root or
    // the parent's children hold the elements.
    std::vector<XmlElement*> open;
};

void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& builder = *static_cast<TreeBuilder*>(data);
    auto element = std::make_unique<XmlElement>();
    element->name = name;
    element->line = static_cast<int>(XML_GetCurrentLineNumber(builder.parser));
    // Expat passes names and values alternating in one array that ends with a null name.
    for (size_t i = 0; attributes[i]; i += 2)
        element->attributes[attributes[i]] = attributes[i + 1];
    // Taken before the moves below empty element.
    XmlElement* raw = element.get();
    if (builder.open.empty())
        builder.root = std::move(element);
    else
        builder.open.back()->children.push_back(std::move(element));
    builder.open.push_back(raw);
}

void OnEnd(void* data, const XML_Char*) {
    static_cast<TreeBuilder*>(data)->open.pop_back();
}

void OnText(void* data, const XML_Char* text, int length) {
    auto& builder = *static_cast<TreeBuilder*>(data);
    // Expat may split one run of text over several calls, so pieces are appended; text before and
    // after a child ends up joined.
    if (!builder.open.empty())
        builder.open.back()->text.append(text, static_cast<size_t>(length));
}

}  // namespace

std::variant<std::unique_ptr<XmlElement>, XmlError> ParseXml(const std::string& text) {
    TreeBuilder builder;
    builder.parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(builder.parser, &builder);
    XML_SetElementHandler(builder.parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(builder.parser, OnText);
    const bool parsed = XML_Parse(builder.parser, text.data(), static_cast<int>(text.size()),
                                  XML_TRUE) == XML_STATUS_OK;
    if (!parsed) {
        // Line and error code live in the parser, so they are read before it is freed.
        XmlError error{static_cast<int>(XML_GetCurrentLineNumber(builder.parser)),
                       XML_ErrorString(XML_GetErrorCode(builder.parser))};
        XML_ParserFree(builder.parser);
        return error;
    }
    XML_ParserFree(builder.parser);
    return std::move(builder.root);
}

}  // namespace tintora::import
