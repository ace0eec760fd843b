#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <variant>

namespace db {

// A field's value as the stored files know it: Null stays distinct from 0 and from "".
class Value
{
public:
    enum class Type { Null, Long, Double, Boolean, Date, Text };

    Value() = default;
    Value(int v) : m_data(qint64(v)) {}
    Value(qint64 v) : m_data(v) {}
    Value(double v) : m_data(v) {}
    Value(bool v) : m_data(v) {}
    Value(const QDateTime &v) : m_data(v) {}
    Value(const QDate &v) : m_data(v.startOfDay()) {}
    Value(const QString &v) : m_data(v) {}
    Value(const char *v) : m_data(QString::fromUtf8(v)) {}

    static Value null() { return Value(); }
    static Value fromVariant(const QVariant &v);

    Type type() const { return static_cast<Type>(m_data.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isNumeric() const;

    // Conversions follow the stored files' habits: Null reads as 0, "" or false; text that is a
    // number (decimal point or comma) reads as that number; a Date reads as its ISO text.
    qint64 toLong() const;
    double toDouble() const;
    bool toBool() const;
    QDateTime toDate() const;
    QString toText() const;
    QVariant toVariant() const;

    // Stored form of a date: ISO-8601 text with a space between date and time.
    static QString dateToText(const QDateTime &d);
    static QDateTime dateFromText(const QString &s);

    bool operator==(const Value &other) const { return m_data == other.m_data; }
    bool operator!=(const Value &other) const { return !(*this == other); }

private:
    std::variant<std::monostate, qint64, double, bool, QDateTime, QString> m_data;
};

QString toDebugString(const Value &v);

// A value kept by the thousand in memory: numbers, booleans and Null in 16 bytes, anything else
// (text, dates) beside it on the heap. It reads back as the Value it was made from.
class PackedValue
{
public:
    PackedValue() = default;
    PackedValue(const Value &v) { assign(v); }
    PackedValue(const PackedValue &other) { *this = other; }
    // A move takes the other's value as it is, text and date included, and leaves it Null: a long
    // list's records are moved into place one by one.
    PackedValue(PackedValue &&other) noexcept { take(other); }
    PackedValue &operator=(const PackedValue &other);
    PackedValue &operator=(PackedValue &&other) noexcept
    {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    PackedValue &operator=(const Value &v)
    {
        assign(v);
        return *this;
    }
    ~PackedValue()
    {
        if (m_type == Value::Type::Date || m_type == Value::Type::Text)
            release();
    }

    bool isNull() const { return m_type == Value::Type::Null; }
    double toDouble() const;
    QString toText() const { return value().toText(); }
    Value value() const;
    operator Value() const { return value(); }

private:
    void assign(const Value &v);
    void release();
    // The other's type and the member of it that is set, a text's or a date's pointer included.
    void copyMember(const PackedValue &other) noexcept
    {
        m_type = other.m_type;
        switch (m_type) {
        case Value::Type::Null:
        case Value::Type::Long: m_long = other.m_long; break;
        case Value::Type::Double: m_double = other.m_double; break;
        case Value::Type::Boolean: m_bool = other.m_bool; break;
        case Value::Type::Date:
        case Value::Type::Text: m_other = other.m_other; break;
        }
    }
    void take(PackedValue &other) noexcept
    {
        copyMember(other);
        other.m_type = Value::Type::Null;
        other.m_long = 0;
    }

    Value::Type m_type = Value::Type::Null;
    union {
        qint64 m_long = 0;
        double m_double;
        bool m_bool;
        Value *m_other; // text and dates
    };
};

} // namespace db
