// A small element tree of an XML file, with the line each element starts on.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace tintora::import {

struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::vector<std::unique_ptr<XmlElement>> children;
    std::string text;  // character data directly inside
    int line = 0;

    const XmlElement* Child(std::string_view childName) const;
    std::vector<const XmlElement*> Children(std::string_view childName) const;
    std::string Attribute(const std::string& attribute) const;
};

struct XmlError {
    int line = 0;
    std::string message;
};

std::variant<std::unique_ptr<XmlElement>, XmlError> ParseXml(const std::string& text);

}  // namespace tintora::import
