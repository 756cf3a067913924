#include "song/BatchChangeInfo.h"

#include <cstdlib>

#include "platform/core/Thread.h"

void CBatchChangeInfo::Parse(const CString& text) {
    if (text.IsEmpty())
        return;
    const char first = text[0];
    switch (first) {
    case '*':
        m_type = kMultiply;
        break;
    case '+':
        m_type = kAdd;
        break;
    case '-':
        m_type = kSubtract;
        break;
    case '/':
        m_type = kDivide;
        break;
    default:
        if (text[text.GetLength() - 1] == '%') {
            m_type = kPercent;
            m_value = static_cast<float>(std::atof(text.Left(text.GetLength() - 1)));
        } else {
            m_type = kSet;
            m_value = static_cast<float>(std::atof(text));
        }
        return;
    }
    m_value = static_cast<float>(std::atof(text.Mid(1)));
}

float CBatchChangeInfo::Apply(float value) const {
    switch (m_type) {
    case kSet:
        return m_value;
    case kPercent:
        return value * m_value * 0.01f;
    case kMultiply:
        return value * m_value;
    case kDivide:
        return m_value == 0.0f ? value : value / m_value;
    case kAdd:
        return value + m_value;
    case kSubtract:
        return value - m_value;
    default:
        return value;
    }
}

void CBatchChangeInfo::SetRandomOffset(int low, int high) {
    const long long span = static_cast<long long>(high) - low + 1;
    const long long amount = low + (span > 0 ? CrtRand() % span : 0);
    if (amount < 0) {
        m_type = kSubtract;
        m_value = static_cast<float>(-amount);
    } else {
        m_type = kAdd;
        m_value = static_cast<float>(amount);
    }
}
