#include "db/prefetchsource.h"

#include "common/error.h"

namespace tolvaren {

TPrefetchSource::TPrefetchSource(std::unique_ptr<TRowReader::Source> inner, bool onRow)
    : m_inner(std::move(inner)), m_columns(m_inner->columnCount()), m_onInner(onRow)
{
    names = m_inner->names;
}

bool TPrefetchSource::fetch(int limit)
{
    if (m_ended || m_failed || m_count - m_next >= limit)
        return false;
    if (m_current < 0 && m_onInner) {
        // The row the caller stands on stays readable once the inner source moves on.
        const size_t at = m_rows.size();
        m_rows.resize(at + size_t(m_columns));
        for (int c = 0; c < m_columns; ++c)
            m_rows[at + size_t(c)] = m_inner->value(c);
        m_current = m_count++;
        m_next = m_count;
        m_onInner = false;
    }
    try {
        if (!m_inner->next()) {
            m_ended = true;
            return false;
        }
    } catch (const Error &error) {
        m_failed = true;
        m_failure = error.message();
        return false;
    }
    // The rows handed out already make room (their values were taken or are let go here).
    const int done = m_current >= 0 ? m_current : m_next;
    if (done > 0 && (done == m_count || (done >= 1024 && done >= m_count / 2))) {
        m_rows.erase(m_rows.begin(), m_rows.begin() + qsizetype(done) * m_columns);
        m_count -= done;
        m_next -= done;
        if (m_current >= 0)
            m_current -= done;
    }
    const size_t at = m_rows.size();
    m_rows.resize(at + size_t(m_columns));
    m_inner->takeValues(m_rows.data() + at);
    ++m_count;
    return true;
}

bool TPrefetchSource::next()
{
    if (m_next < m_count) {
        m_current = m_next++;
        return true;
    }
    m_current = -1;
    if (m_count > 0) {
        m_rows.clear();
        m_count = m_next = 0;
    }
    if (m_failed) {
        m_failed = false;
        throw Error(std::exchange(m_failure, QString()));
    }
    if (m_ended)
        return false;
    m_onInner = m_inner->next();
    return m_onInner;
}

const QVariant *TPrefetchSource::current() const
{
    return m_rows.data() + size_t(m_current) * size_t(m_columns);
}

QVariant TPrefetchSource::value(int column) const
{
    if (m_current < 0)
        return m_inner->value(column);
    if (column < 0 || column >= m_columns)
        return QVariant();
    return current()[column];
}

bool TPrefetchSource::isNull(int column) const
{
    if (m_current < 0)
        return m_inner->isNull(column);
    return value(column).isNull();
}

void TPrefetchSource::takeValues(QVariant *values)
{
    if (m_current < 0) {
        m_inner->takeValues(values);
        return;
    }
    QVariant *row = m_rows.data() + size_t(m_current) * size_t(m_columns);
    for (int c = 0; c < m_columns; ++c)
        values[c].swap(row[c]);
}

} // namespace tolvaren
