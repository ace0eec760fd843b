#include "platform/db/Value.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>

namespace db {

namespace {

// Stored numbers in text fields were typed in either decimal convention.
bool valueParseNumber(const QString &text, double &out)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    if (s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('.')))
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    out = s.toDouble(&ok);
    return ok;
}

} // namespace

Value Value::fromVariant(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Bool: return Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong: return Value(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return Value(v.toDouble());
    case QMetaType::QDate: return Value(v.toDate());
    case QMetaType::QDateTime: return Value(v.toDateTime());
    default: return Value(v.toString());
    }
}

bool Value::isNumeric() const
{
    const Type t = type();
    return t == Type::Long || t == Type::Double || t == Type::Boolean;
}

qint64 Value::toLong() const
{
    switch (type()) {
    case Type::Null: return 0;
    case Type::Long: return std::get<qint64>(m_data);
    case Type::Double: return qint64(std::llround(std::get<double>(m_data)));
    case Type::Boolean: return std::get<bool>(m_data) ? 1 : 0;
    case Type::Date: return 0;
    case Type::Text: {
        double d = 0;
        return valueParseNumber(std::get<QString>(m_data), d) ? qint64(std::llround(d)) : 0;
    }
    }
    return 0;
}

double Value::toDouble() const
{
    switch (type()) {
    case Type::Null: return 0;
    case Type::Long: return double(std::get<qint64>(m_data));
    case Type::Double: return std::get<double>(m_data);
    case Type::Boolean: return std::get<bool>(m_data) ? 1 : 0;
    case Type::Date: return 0;
    case Type::Text: {
        double d = 0;
        return valueParseNumber(std::get<QString>(m_data), d) ? d : 0;
    }
    }
    return 0;
}

bool Value::toBool() const
{
    switch (type()) {
    case Type::Null: return false;
    case Type::Long: return std::get<qint64>(m_data) != 0;
    case Type::Double: return std::get<double>(m_data) != 0;
    case Type::Boolean: return std::get<bool>(m_data);
    case Type::Date: return true;
    case Type::Text: {
        const QString s = std::get<QString>(m_data).trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        double d = 0;
        return valueParseNumber(s, d) && d != 0;
    }
    }
    return false;
}

QDateTime Value::toDate() const
{
    switch (type()) {
    case Type::Date: return std::get<QDateTime>(m_data);
    case Type::Text: return dateFromText(std::get<QString>(m_data));
    default: return {};
    }
}

QString Value::toText() const
{
    switch (type()) {
    case Type::Null: return {};
    case Type::Long: return QString::number(std::get<qint64>(m_data));
    case Type::Double: return QString::number(std::get<double>(m_data), 'g', 15);
    case Type::Boolean: return std::get<bool>(m_data) ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Date: return dateToText(std::get<QDateTime>(m_data));
    case Type::Text: return std::get<QString>(m_data);
    }
    return {};
}

QVariant Value::toVariant() const
{
    switch (type()) {
    case Type::Null: return {};
    case Type::Long: return QVariant(std::get<qint64>(m_data));
    case Type::Double: return QVariant(std::get<double>(m_data));
    case Type::Boolean: return QVariant(std::get<bool>(m_data));
    case Type::Date: return QVariant(std::get<QDateTime>(m_data));
    case Type::Text: return QVariant(std::get<QString>(m_data));
    }
    return {};
}

QString Value::dateToText(const QDateTime &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {

// A date read in local time costs a look at the system's time-zone rules (on Linux the C library
// checks its zone file again each time), while the stored dates of a file repeat: the same day of
// thousands of invoices. Each distinct text is read once and kept with what it read as, the very
// date and time it always reads as, so comparisons and arithmetic on it are untouched in any zone.
// Kept per thread, forgotten when the TZ variable names another zone (what is read then reads
// in that zone), and at a bound so a file of distinct stamps cannot grow it.
constexpr std::size_t kValorDatasGuardadas = 16384;

// The stored form "yyyy-MM-dd HH:mm:ss" read digit by digit, as the format parser reads it at
// many times the cost; anything else (another form, a day or an hour out of range) is left to it.
QDateTime valueLeFormaGuardada(const QString &t)
{
    if (t.size() != 19 || t[4] != u'-' || t[7] != u'-' || t[10] != u' ' || t[13] != u':' || t[16] != u':')
        return {};
    const auto digitos = [&t](int de, int n) {
        int v = 0;
        for (int k = de; k < de + n; ++k) {
            const char16_t c = t[k].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            v = v * 10 + (c - u'0');
        }
        return v;
    };
    const int ano = digitos(0, 4), mes = digitos(5, 2), d = digitos(8, 2);
    const int h = digitos(11, 2), m = digitos(14, 2), sg = digitos(17, 2);
    if (ano < 0 || mes < 0 || d < 0 || h < 0 || m < 0 || sg < 0)
        return {};
    const QDate dia(ano, mes, d);
    const QTime hora(h, m, sg);
    if (!dia.isValid() || !hora.isValid())
        return {};
    const QDateTime local(dia, hora);
    // A stamp in the hour a zone skips when its clocks go forward (written in another zone, or by
    // a program that does not know the rule) is no local time: it is read as the day and time it
    // holds, in UTC, so that it still counts on its day and writes back as the same text.
    return local.isValid() ? local : QDateTime(dia, hora, Qt::UTC);
}

QDateTime valueLeData(const QString &t)
{
    QDateTime d = valueLeFormaGuardada(t);
    if (d.isValid())
        return d;
    d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid())
        d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid()) {
        const QDate day = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        if (day.isValid())
            d = day.startOfDay();
    }
    return d;
}

} // namespace

QDateTime Value::dateFromText(const QString &s)
{
    thread_local std::unordered_map<QString, QDateTime> lidas;
    thread_local std::string zona;
    const char *tz = std::getenv("TZ");
    const std::string_view agora = tz ? std::string_view(tz) : std::string_view("\0", 1);
    if (agora != zona) {
        lidas.clear();
        zona.assign(agora);
    }
    const QString t = s.trimmed();
    if (const auto it = lidas.find(t); it != lidas.end())
        return it->second;
    if (lidas.size() >= kValorDatasGuardadas)
        lidas.clear();
    return lidas.emplace(t, valueLeData(t)).first->second;
}

QString toDebugString(const Value &v)
{
    static const char *const names[] = {"Null", "Long", "Double", "Boolean", "Date", "Text"};
    return QStringLiteral("%1(%2)").arg(QLatin1String(names[int(v.type())]), v.toText());
}

PackedValue &PackedValue::operator=(const PackedValue &other)
{
    if (this == &other)
        return *this;
    if (other.m_type == Value::Type::Date || other.m_type == Value::Type::Text) {
        assign(*other.m_other);
        return *this;
    }
    release();
    copyMember(other);
    return *this;
}

void PackedValue::assign(const Value &v)
{
    release();
    m_type = v.type();
    switch (m_type) {
    case Value::Type::Null: m_long = 0; break;
    case Value::Type::Long: m_long = v.toLong(); break;
    case Value::Type::Double: m_double = v.toDouble(); break;
    case Value::Type::Boolean: m_bool = v.toBool(); break;
    case Value::Type::Date:
    case Value::Type::Text: m_other = new Value(v); break;
    }
}

void PackedValue::release()
{
    if (m_type == Value::Type::Date || m_type == Value::Type::Text)
        delete m_other;
    m_type = Value::Type::Null;
    m_long = 0;
}

Value PackedValue::value() const
{
    switch (m_type) {
    case Value::Type::Null: return {};
    case Value::Type::Long: return Value(m_long);
    case Value::Type::Double: return Value(m_double);
    case Value::Type::Boolean: return Value(m_bool);
    case Value::Type::Date:
    case Value::Type::Text: return *m_other;
    }
    return {};
}

double PackedValue::toDouble() const
{
    switch (m_type) {
    case Value::Type::Null: return 0;
    case Value::Type::Long: return double(m_long);
    case Value::Type::Double: return m_double;
    case Value::Type::Boolean: return m_bool ? 1 : 0;
    case Value::Type::Date:
    case Value::Type::Text: return m_other->toDouble();
    }
    return 0;
}

} // namespace db
