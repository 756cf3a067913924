#pragma once

// CXMLParser: the reader of the instrument-definition files. It accepts a small subset of XML:
// elements with start and end tags or written empty with "/>", attributes written as
// name="value" after at least one space, comments, and "<?...>" declarations, which are skipped.
// Text is Shift-JIS and is never converted; every position is a byte position into the one
// document text that all nodes of a tree share.
//
// Markup characters ("<", ">", "/", "=", the double quote, the space and "-") are all below 0x40
// and so never the trail byte of a double-byte character: plain byte searches find them
// exactly where a character-wise search would.
//
// Bounds: a document holds at most kMaxDocumentBytes and elements nest at most kMaxDepth deep,
// so that the readers above it, which walk the tree recursively, stay within the stack.

#include <map>
#include <memory>
#include <vector>

#include "foundation/Range.h"
#include "platform/core/String.h"

class CXMLParser {
public:
    static constexpr int kMaxDocumentBytes = 8 * 1024 * 1024;
    static constexpr int kMaxDepth = 256;

    // An empty root.
    CXMLParser();
    CXMLParser(const CXMLParser&) = delete;
    CXMLParser& operator=(const CXMLParser&) = delete;
    virtual ~CXMLParser();

    // Reads and parses the file into this root. On failure GetErrorText holds the reason and
    // the tree may hold the elements read before it; callers discard it.
    BOOL Load(const CString& path);
    // Parses bytes held in memory exactly as Load parses a file's contents.
    BOOL LoadFromMemory(const void* data, int size);

    // The element's name; empty for the root.
    CString GetName() const;
    // The first child whose name equals name without regard to letter case; null when none.
    CXMLParser* FindChild(const char* name) const;
    // The raw content of the first child named childName (of this element when childName is
    // null or empty), nested tags included, with the entities decoded. defaultText when there
    // is no such child or its content is empty.
    CString GetChildText(const char* childName, const char* defaultText) const;
    // Attribute names match without regard to letter case; defaultText when absent.
    CString GetAttribute(CString name, const char* defaultText) const;
    // The leading integer of the attribute; defaultValue when it is absent or empty.
    int GetAttributeInt(CString name, int defaultValue) const;
    bool HasAttribute(CString name) const;
    // 1 plus the number of line feeds before position; 0 for a position of 0 or less.
    int GetLineNumber(int position) const;
    // The line on which this element's name begins, as the definition readers report it.
    int GetLine() const { return GetLineNumber(m_nameSpan.begin); }

    // The children in document order.
    const std::vector<std::unique_ptr<CXMLParser>>& GetChildren() const { return m_children; }
    const CRange& GetNameSpan() const { return m_nameSpan; }
    const CRange& GetContentSpan() const { return m_contentSpan; }

    // The message of the last failure of Load on this thread; emptied when Load starts.
    static CString GetErrorText();

    // "&lt;", "&gt;", "&amp;" and "&quot;" decoded once each, in this order.
    static CString DecodeEntities(CString text);

private:
    struct SDocument;

    CXMLParser(const SDocument* document, const CRange& nameSpan, int contentBegin);

    BOOL ParseDocument();
    bool Parse(bool isRoot, int* endPos, int depth);
    bool ParseAttributes(CXMLParser* child, int open, int close);
    bool FindNextTag(int from, int* open, int* close) const;
    CString SpanText(const CRange& span) const;

    std::unique_ptr<SDocument> m_ownedDocument; // set only in the root
    const SDocument* m_document = nullptr;
    std::vector<std::unique_ptr<CXMLParser>> m_children;
    CRange m_nameSpan;
    CRange m_contentSpan;
    std::map<CString, CString> m_attributes; // lower-cased name to decoded value
};
