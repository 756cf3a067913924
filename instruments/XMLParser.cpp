#include "instruments/XMLParser.h"

#include <algorithm>
#include <new>
#include <string>
#include <string_view>

#include "foundation/Utility.h"
#include "platform/core/File.h"

// The bytes of one document and the positions of its line feeds, for line numbers in messages.
struct CXMLParser::SDocument {
    CString m_text;
    std::vector<int> m_lineFeeds;

    void IndexLines() {
        m_lineFeeds.clear();
        const std::string& bytes = m_text.Str();
        for (size_t position = bytes.find('\n'); position != std::string::npos;
             position = bytes.find('\n', position + 1))
            m_lineFeeds.push_back(static_cast<int>(position));
    }
};

namespace {

// The last failure of Load. Definitions are loaded on the user-interface thread; keeping the
// text per thread means a load elsewhere (a test, a tool) never garbles it.
thread_local CString t_errorText;

constexpr const char* kReadFailed = "ファイルの読み込みに失敗しました。\n\n";
constexpr const char* kUnknownError = "原因不明のエラーが発生しました。\n\n読み込みを中断します。";
constexpr const char* kEndTagMissing = "閉じるタグが見つかりません。\n\nタグ : %s\n行数 : %d";
constexpr const char* kCommentEndMissing = "コメントの閉じタグが見つかりません。\n\n行数 : %d";
constexpr const char* kAttributeFailed = "属性の解析に失敗しました。\n\nタグ : %s\n行数 : %d";
constexpr const char* kTooDeep = "タグの入れ子が深すぎます。\n\nタグ : %s\n行数 : %d";

} // namespace

CXMLParser::CXMLParser()
    : m_ownedDocument(std::make_unique<SDocument>()), m_document(m_ownedDocument.get()) {}

CXMLParser::CXMLParser(const SDocument* document, const CRange& nameSpan, int contentBegin)
    : m_document(document), m_nameSpan(nameSpan), m_contentSpan(contentBegin, contentBegin) {}

CXMLParser::~CXMLParser() = default;

CString CXMLParser::GetErrorText() {
    return t_errorText;
}

BOOL CXMLParser::Load(const CString& path) {
    t_errorText.Empty();
    CFile file;
    // Readers of a definition do not exclude each other (two instances may start at once).
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        t_errorText = kReadFailed + path;
        return FALSE;
    }
    long long length = 0;
    try {
        length = file.GetLength();
    } catch (const CException&) {
        t_errorText = kReadFailed + path;
        return FALSE;
    }
    // A definition is a few hundred kilobytes, the largest a few megabytes; a larger file is
    // refused rather than held in memory with its tree, which takes tens of times its size.
    if (length < 0 || length > kMaxDocumentBytes) {
        file.Abort();
        t_errorText = kReadFailed + path;
        return FALSE;
    }
    std::string bytes;
    try {
        bytes.resize(static_cast<size_t>(length));
        size_t total = 0;
        while (total < bytes.size()) {
            const UINT count = file.Read(bytes.data() + total, static_cast<UINT>(bytes.size() - total));
            if (count == 0)
                break;
            total += count;
        }
        bytes.resize(total);
        file.Close();
    } catch (const CException& exception) {
        file.Abort();
        t_errorText = GetExceptionMessage(exception);
        return FALSE;
    } catch (...) {
        file.Abort();
        return FALSE;
    }
    m_children.clear();
    m_ownedDocument->m_text = CString(std::move(bytes));
    return ParseDocument();
}

BOOL CXMLParser::LoadFromMemory(const void* data, int size) {
    t_errorText.Empty();
    if (size < 0 || size > kMaxDocumentBytes || (size > 0 && !data)) {
        t_errorText = kReadFailed;
        return FALSE;
    }
    m_children.clear();
    m_ownedDocument->m_text = CString(static_cast<const char*>(data), size);
    return ParseDocument();
}

BOOL CXMLParser::ParseDocument() {
    try {
        m_ownedDocument->IndexLines();
        m_nameSpan = CRange(0, 0);
        m_contentSpan = CRange(0, m_ownedDocument->m_text.GetLength());
        return Parse(true, nullptr, 0) ? TRUE : FALSE;
    } catch (...) {
        t_errorText = kUnknownError;
        return FALSE;
    }
}

CString CXMLParser::SpanText(const CRange& span) const {
    if (span.begin >= span.end)
        return CString();
    return CString(m_document->m_text.GetString() + span.begin, span.end - span.begin);
}

CString CXMLParser::GetName() const {
    return SpanText(m_nameSpan);
}

int CXMLParser::GetLineNumber(int position) const {
    if (position <= 0)
        return 0;
    const std::vector<int>& feeds = m_document->m_lineFeeds;
    return 1 + static_cast<int>(std::lower_bound(feeds.begin(), feeds.end(), position) - feeds.begin());
}

bool CXMLParser::FindNextTag(int from, int* open, int* close) const {
    const std::string_view text = m_document->m_text.View();
    const size_t less = text.find('<', static_cast<size_t>(from));
    if (less == std::string_view::npos)
        return false;
    const size_t greater = text.find('>', less + 1);
    if (greater == std::string_view::npos)
        return false;
    *open = static_cast<int>(less);
    *close = static_cast<int>(greater);
    return true;
}

bool CXMLParser::Parse(bool isRoot, int* endPos, int depth) {
    const std::string_view text = m_document->m_text.View();
    const CString name = GetName();
    const CString endTag = "</" + name + ">";
    int scan = m_contentSpan.begin;
    for (;;) {
        int open = 0;
        int close = 0;
        if (!FindNextTag(scan, &open, &close)) {
            if (isRoot)
                return true;
            t_errorText.Format(kEndTagMissing, name.GetString(), GetLineNumber(m_contentSpan.begin));
            return false;
        }
        const std::string_view tag =
            text.substr(static_cast<size_t>(open), static_cast<size_t>(close - open + 1));

        if (tag[1] == '?') {
            scan = close + 1;
            continue;
        }

        if (tag.starts_with("<!--")) {
            // The comment ends at the first "-->" that follows the search start. A "-->" met in
            // the text before the comment only moves the search on; the same comment is found
            // again from there, so it always ends at the first "-->" after its "<".
            int from = scan + 1;
            for (;;) {
                const size_t found = text.find("-->", static_cast<size_t>(std::min<int>(from, text.size())));
                if (found == std::string_view::npos) {
                    t_errorText.Format(kCommentEndMissing, GetLineNumber(scan));
                    return false;
                }
                scan = static_cast<int>(found) + 3;
                if (static_cast<int>(found) > open)
                    break;
                from = scan + 1;
            }
            continue;
        }

        if (tag[1] == '/') {
            if (tag != endTag.View()) {
                t_errorText.Format(kEndTagMissing, name.GetString(), GetLineNumber(m_contentSpan.begin));
                return false;
            }
            m_contentSpan.end = open;
            if (endPos)
                *endPos = close + 1;
            return true;
        }

        // A child element: its name runs to the first space, ">" or "/" of the tag.
        const size_t nameEnd = tag.find_first_of(" >/", 1);
        auto child = std::unique_ptr<CXMLParser>(
            new CXMLParser(m_document, CRange(open + 1, open + static_cast<int>(nameEnd)), close + 1));
        CXMLParser* element = child.get();
        m_children.push_back(std::move(child));
        if (!ParseAttributes(element, open, close))
            return false;
        if (tag.size() >= 3 && tag[tag.size() - 2] == '/') {
            scan = close + 1;
            continue;
        }
        if (depth >= kMaxDepth) {
            t_errorText.Format(kTooDeep, element->GetName().GetString(), GetLineNumber(open));
            return false;
        }
        if (!element->Parse(false, &scan, depth + 1))
            return false;
    }
}

bool CXMLParser::ParseAttributes(CXMLParser* child, int open, int close) {
    const std::string_view text = m_document->m_text.View();
    auto fail = [&] {
        t_errorText.Format(kAttributeFailed, child->GetName().GetString(), GetLineNumber(open));
        return false;
    };
    // One forward walk over the tag: lastSpace is the last space before the current position,
    // spaces inside earlier values included, and lastQuote the last closing quote.
    int lastSpace = -1;
    int lastQuote = -1;
    int search = open;
    for (;;) {
        int equal = -1;
        for (int position = search; position <= close; ++position) {
            if (text[static_cast<size_t>(position)] == ' ') {
                lastSpace = position;
            } else if (text[static_cast<size_t>(position)] == '=') {
                equal = position;
                break;
            }
        }
        if (equal < 0)
            return true;
        if (lastSpace < 0)
            return fail();
        if (equal + 1 > close || text[static_cast<size_t>(equal + 1)] != '"')
            return fail();
        const int nameSpace = lastSpace;
        int quote = -1;
        for (int position = equal + 2; position <= close; ++position) {
            if (text[static_cast<size_t>(position)] == '"') {
                quote = position;
                break;
            }
            if (text[static_cast<size_t>(position)] == ' ')
                lastSpace = position;
        }
        if (quote < 0)
            return fail();
        // A name that reaches back over an earlier value (no space after its closing quote) is
        // kept out of the map: no reader can ask for it, and storing it would let one tag of
        // such names take memory quadratic in its length.
        if (nameSpace > lastQuote) {
            CString attributeName(text.data() + nameSpace + 1, equal - nameSpace - 1);
            attributeName.MakeLower();
            child->m_attributes[attributeName] =
                DecodeEntities(CString(text.data() + equal + 2, quote - equal - 2));
        }
        lastQuote = quote;
        search = quote + 1;
    }
}

CString CXMLParser::DecodeEntities(CString text) {
    if (text.Find('&') < 0)
        return text;
    text.Replace("&lt;", "<");
    text.Replace("&gt;", ">");
    text.Replace("&amp;", "&");
    text.Replace("&quot;", "\"");
    return text;
}

CXMLParser* CXMLParser::FindChild(const char* name) const {
    const CString wanted(name);
    for (const auto& child : m_children) {
        if (child->GetName().CompareNoCase(wanted) == 0)
            return child.get();
    }
    return nullptr;
}

CString CXMLParser::GetChildText(const char* childName, const char* defaultText) const {
    const CXMLParser* element = this;
    if (childName && *childName) {
        element = FindChild(childName);
        if (!element)
            return CString(defaultText);
    }
    if (element->m_contentSpan.begin >= element->m_contentSpan.end)
        return CString(defaultText);
    return DecodeEntities(element->SpanText(element->m_contentSpan));
}

CString CXMLParser::GetAttribute(CString name, const char* defaultText) const {
    name.MakeLower();
    const auto found = m_attributes.find(name);
    return found == m_attributes.end() ? CString(defaultText) : found->second;
}

bool CXMLParser::HasAttribute(CString name) const {
    name.MakeLower();
    return m_attributes.find(name) != m_attributes.end();
}

int CXMLParser::GetAttributeInt(CString name, int defaultValue) const {
    const CString value = GetAttribute(name, "");
    return value.IsEmpty() ? defaultValue : LeadingInteger(value);
}
