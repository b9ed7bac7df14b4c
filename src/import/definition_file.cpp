#include "import/definition_file.h"

#include <boost/regex.hpp>

#include "import/chroma_reader.h"
#include "import/kate_reader.h"
#include "import/xml_document.h"

namespace tintora::import {

namespace {

// chroma writes a push of several states as <push state="a" state="b"/> (and so a combined
// state), which XML forbids; its own reader takes it. Such an element becomes one element per
// state, on the same line.
std::string WithPushesSplit(const std::string& text) {
    static const boost::regex push(R"(<(push|combined)((?:\s+state="[^"]*"){2,})\s*/>)");
    static const boost::regex state(R"(state="[^"]*")");
    std::string result;
    auto from = text.cbegin();
    for (boost::sregex_iterator it(text.begin(), text.end(), push), end; it != end; ++it) {
        result.append(from, (*it)[0].first);
        const std::string name = (*it)[1].str(), states = (*it)[2].str();
        for (boost::sregex_iterator one(states.begin(), states.end(), state); one != end; ++one)
            result += "<" + name + " " + one->str() + "/>";
        from = (*it)[0].second;
    }
    result.append(from, text.cend());
    return result;
}

}  // namespace

ReadResult ReadDefinitionText(const std::string& text, std::vector<Loss>& losses) {
    auto parsed = ParseXml(WithPushesSplit(text));
    if (const auto* error = std::get_if<XmlError>(&parsed))
        return ReadError{error->line, "not well-formed XML: " + error->message};
    const XmlElement& root = *std::get<std::unique_ptr<XmlElement>>(parsed);
    if (root.name == "lexer")
        return ReadChromaLexer(root);
    if (root.name == "language")
        return ReadKateSyntax(root, losses);
    return ReadError{root.line, "<" + root.name +
                                    "> is neither a chroma <lexer> nor a KSyntaxHighlighting "
                                    "<language>"};
}

}  // namespace tintora::import
