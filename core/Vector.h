#pragma once

#include <QtGlobal>

#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

// A growable array of plain records with 16-bit counts. The storage is a raw
// heap block resized with realloc, so elements are moved bytewise and must not
// point into themselves. New elements made by at() are value-initialised
// (T{}), so a record's default member initialisers apply; appended elements are
// copy-constructed in place. Elements with destructors are destroyed by
// removeAt(), clear() and the vector's destruction; a vector of pointers owns
// nothing. Operations that can fail return 0 on success and 1 on failure.
template<typename T> class Vector
{
public:
    static constexpr quint16 GrowStep = 8;
    static constexpr quint16 MaxCount = 0xFFFF;

    Vector() = default;
    // Starts with room for the given number of elements; the capacity stays 0
    // when the allocation fails.
    explicit Vector(quint16 capacity)
    {
        if (capacity > 0)
            reallocate(capacity);
    }
    ~Vector()
    {
        clear();
        std::free(m_data);
    }
    // A copy has the same count, capacity, limit and flags (a fixed buffer
    // stays fixed); each element is copy-constructed, so elements that point
    // to heap data they do not own share it, and its owner copies it itself.
    // When the allocation fails the copy is empty with capacity 0.
    Vector(const Vector& other) { copyFrom(other); }
    Vector& operator=(const Vector& other)
    {
        if (this != &other) {
            clear();
            std::free(m_data);
            m_data = nullptr;
            m_capacity = 0;
            copyFrom(other);
        }
        return *this;
    }

    quint16 count() const { return m_count; }
    quint16 capacity() const { return m_capacity; }
    quint16 limit() const { return m_limit; }
    // Most elements the vector may hold, 0 for no limit.
    void setLimit(quint16 limit) { m_limit = limit; }
    bool isFixedBuffer() const { return m_flags & FixedBuffer; }
    // A fixed buffer is never reallocated.
    void setFixedBuffer(bool fixed) { m_flags = fixed ? (m_flags | FixedBuffer) : (m_flags & ~FixedBuffer); }
    // Set by users who sorted the elements by their key; every insertion clears it.
    bool isSorted() const { return m_flags & Sorted; }
    void setSorted(bool sorted) { m_flags = sorted ? (m_flags | Sorted) : (m_flags & ~Sorted); }

    T* data() { return m_data; }
    const T* data() const { return m_data; }
    // Unchecked access below count().
    T& operator[](int index)
    {
        Q_ASSERT(index >= 0 && index < m_count);
        return m_data[index];
    }
    const T& operator[](int index) const
    {
        Q_ASSERT(index >= 0 && index < m_count);
        return m_data[index];
    }

    int append(const T& element)
    {
        const T* source = &element;
        if (m_count >= m_capacity) {
            if (isFixedBuffer() || m_count == MaxCount)
                return 1;
            int capacity = qMin(m_count + GrowStep, int(MaxCount));
            if (m_limit) {
                if (m_capacity >= m_limit)
                    return 1;
                capacity = qMin(capacity, int(m_limit));
            }
            // The element may be one of ours, which the reallocation moves.
            const bool inside = source >= m_data && source < m_data + m_count;
            const auto offset = inside ? source - m_data : 0;
            if (!reallocate(quint16(capacity)))
                return 1;
            if (inside)
                source = m_data + offset;
        }
        new (m_data + m_count) T(*source);
        ++m_count;
        setSorted(false);
        return 0;
    }

    // The element at index; an index at or past count() grows the vector up
    // to it with new elements. Null when the index cannot be served (negative,
    // fixed buffer, beyond the limit, out of memory).
    T* at(int index)
    {
        if (index < 0)
            return nullptr;
        if (index < m_count)
            return m_data + index;
        if (isFixedBuffer() || index >= MaxCount || (m_limit && m_limit < index + 1))
            return nullptr;
        if (m_capacity < index + 1 && !reallocate(quint16(index + 1)))
            return nullptr;
        for (int i = m_count; i <= index; ++i)
            new (m_data + i) T {};
        m_count = quint16(index + 1);
        setSorted(false);
        return m_data + index;
    }

    void removeAt(int index)
    {
        if (index < 0 || index >= m_count)
            return;
        destroy(index, index + 1);
        std::memmove(static_cast<void*>(m_data + index), static_cast<const void*>(m_data + index + 1),
            sizeof(T) * size_t(m_count - index - 1));
        --m_count;
    }

    void clear()
    {
        destroy(0, m_count);
        m_count = 0;
        setSorted(false);
    }

private:
    enum Flag : quint8
    {
        Sorted = 1,
        FixedBuffer = 2
    };

    void copyFrom(const Vector& other)
    {
        m_limit = other.m_limit;
        m_flags = other.m_flags;
        if (other.m_capacity == 0 || !reallocate(other.m_capacity))
            return;
        for (int i = 0; i < other.m_count; ++i)
            new (m_data + i) T(other.m_data[i]);
        m_count = other.m_count;
    }

    bool reallocate(quint16 capacity)
    {
        void* data = std::realloc(static_cast<void*>(m_data), sizeof(T) * capacity);
        if (!data)
            return false;
        m_data = static_cast<T*>(data);
        m_capacity = capacity;
        return true;
    }

    void destroy(int from, int to)
    {
        if constexpr (!std::is_trivially_destructible_v<T>) {
            for (int i = from; i < to; ++i)
                m_data[i].~T();
        }
    }

    T* m_data = nullptr;
    quint16 m_count = 0;
    quint16 m_capacity = 0;
    quint16 m_limit = 0;
    quint8 m_flags = 0;
};
