#include "platform/settings/Settings.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/TableWriter.h"
#include "platform/xbase/XbaseError.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <string_view>

namespace {

using xbase::ErrorKind;

// Tables are built here byte by byte, not by the writer, so that a misreading shared by the
// reader and the writer cannot pass.
struct Descriptor
{
    const char *name;
    char type;
    int width;
    int decimals = 0;
    uchar flags = 0;
};

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

QByteArray be32(quint32 v)
{
    QByteArray b = le32(v);
    std::reverse(b.begin(), b.end());
    return b;
}

// A table file: the header (with the backlink of the 0x3x versions), the records as given (each
// with its deletion flag), then the end mark. headerCount -1 counts the records given.
QByteArray dbfBytes(uchar version, uchar mark, const std::vector<Descriptor> &fields, const std::vector<QByteArray> &records,
                    qint64 headerCount = -1, bool endMark = true)
{
    int recordLength = 1;
    for (const Descriptor &f : fields)
        recordLength += f.width;
    const bool visual = version >= 0x30 && version <= 0x32;
    const int headerLength = 32 + 32 * int(fields.size()) + 1 + (visual ? 263 : 0);
    QByteArray h(32, '\0');
    h[0] = char(version);
    h[1] = 24;
    h[2] = 5;
    h[3] = 17;
    h.replace(4, 4, le32(quint32(headerCount < 0 ? qint64(records.size()) : headerCount)));
    h[8] = char(headerLength & 0xFF);
    h[9] = char(headerLength >> 8);
    h[10] = char(recordLength & 0xFF);
    h[11] = char(recordLength >> 8);
    h[29] = char(mark);
    int offset = 1;
    for (const Descriptor &f : fields) {
        QByteArray d(32, '\0');
        d.replace(0, int(qstrlen(f.name)), f.name);
        d[11] = f.type;
        d.replace(12, 4, le32(quint32(offset)));
        d[16] = char(f.width);
        d[17] = char(f.decimals);
        d[18] = char(f.flags);
        h += d;
        offset += f.width;
    }
    h += '\x0D';
    if (visual)
        h += QByteArray(263, '\0');
    for (const QByteArray &r : records) {
        EXPECT_EQ(r.size(), recordLength) << r.toHex().constData();
        h += r;
    }
    if (endMark)
        h += '\x1A';
    return h;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

std::optional<xbase::Error> errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const xbase::Error &e) {
        return e;
    }
    return std::nullopt;
}

// Every live row's value of one column, with its record number.
std::vector<std::pair<qint64, db::Value>> readColumn(const xbase::Table &t, const QString &column)
{
    const int c = t.requireColumn(column);
    std::vector<std::pair<qint64, db::Value>> out;
    t.scan([&](const xbase::Row &r) {
        out.emplace_back(r.recno(), r.value(c));
        return true;
    });
    return out;
}

class XbaseTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        settings::setConfigFolder(dir.path(QStringLiteral("config")));
    }

    // One table of one column holding one record, read back.
    db::Value readOne(const Descriptor &d, const QByteArray &field)
    {
        const QString path = dir.path(QStringLiteral("one.dbf"));
        QFile::remove(path);
        writeFile(path, dbfBytes(0x30, 0x03, {d}, {QByteArray(" ") + field}));
        return readColumn(xbase::Table::openFile(path), QString::fromLatin1(d.name)).at(0).second;
    }

    TempDir dir;
};

QByteArray doubleLe(double v)
{
    QByteArray b(8, '\0');
    std::memcpy(b.data(), &v, 8); // this machine is little-endian, like the files
    return b;
}


TEST_F(XbaseTable, EachTypeReadsAsItsValue)
{
    const QByteArray y = QByteArray::fromHex("40e2010000000000"); // 123456 ten-thousandths
    const struct
    {
        Descriptor column;
        QByteArray field;
        db::Value expected;
    } cases[] = {
        {{"NOME", 'C', 6}, "ABC   ", QStringLiteral("ABC")},
        {{"NOME", 'C', 4}, "    ", QString(QLatin1String(""))},
        {{"VALOR", 'N', 8, 2}, "   12.50", 12.5},
        {{"VALOR", 'N', 8, 2}, "  -0.25 ", -0.25},
        {{"VALOR", 'N', 8, 2}, "        ", 0.0},
        {{"VUNIT", 'F', 6, 3}, " 1.125", 1.125},
        {{"DATA", 'D', 8}, "20240229", QDate(2024, 2, 29)},
        {{"DATA", 'D', 8}, "        ", db::Value()},
        {{"HORA", 'T', 8}, le32(2451545) + le32(3723500), QDateTime(QDate(2000, 1, 1), QTime(1, 2, 3, 500))},
        {{"HORA", 'T', 8}, QByteArray(8, '\0'), db::Value()},
        {{"NUM", 'I', 4}, le32(quint32(-2)), qint64(-2)},
        {{"PRECO", 'Y', 8}, y, 12.3456},
        {{"TAXA", 'B', 8, 4}, doubleLe(2.5), 2.5},
        {{"ANULA", 'L', 1}, "T", true},
        {{"ANULA", 'L', 1}, "y", true},
        {{"ANULA", 'L', 1}, "F", false},
        {{"ANULA", 'L', 1}, "?", false},
        {{"ANULA", 'L', 1}, " ", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readOne(c.column, c.field), c.expected) << c.column.type << " " << c.field.toHex().constData();
}

// A number read as a number gives the bits the full reading gives, the sign of a zero included,
// and throws where the full reading throws: as the record's first field, and after a field of
// digits and signs that a reading of the wrong bytes would take for part of it.
TEST_F(XbaseTable, ANumberReadsAsItsFullValue)
{
    const char *const campos[] = {"   12.50", "  -0.25 ", "       0", "   -0.00", "      +7", "     0.1", " 1234.56", "99999.99",
                                  "      5.", "     .5 ", "   1e3  ", "+-5     ", "123456789012345678", "0.30000000000000004", "*****",
                                  "    -.25", "  - 1.25", "  1 2.50", "   .-5  ", "   .-50 ", "  +-1.50", "  -", "  -.  ",
                                  "   -  .5", "  -7.5.0", "  12.5 0", "1234567890123.45", "-123456789012.45", "12345678901234.5",
                                  "            1.25", ".12", "  1.2.5", "  ++1.25", "    .-5", "  1.-5", "   -.5"};
    for (const char *campo : campos) {
        for (const QByteArray &antes : {QByteArray(), QByteArray("-123456789012345")}) {
            SCOPED_TRACE(std::string(campo) + " after [" + antes.constData() + "]");
            std::vector<Descriptor> colunas{{"VALOR", 'N', int(std::strlen(campo)), 2}};
            if (!antes.isEmpty())
                colunas.insert(colunas.begin(), Descriptor{"ANTES", 'C', int(antes.size())});
            const int coluna = int(colunas.size()) - 1;
            const QString path = dir.path(QStringLiteral("one.dbf"));
            QFile::remove(path);
            writeFile(path, dbfBytes(0x30, 0x03, colunas, {QByteArray(" ") + antes + campo}));
            const xbase::Table t = xbase::Table::openFile(path);
            std::optional<double> pleno, numero;
            bool plenoFalha = false, numeroFalha = false;
            t.scan([&](const xbase::Row &row) {
                try {
                    pleno = row.value(coluna).toDouble();
                } catch (const xbase::Error &) {
                    plenoFalha = true;
                }
                try {
                    numero = row.number(coluna);
                } catch (const xbase::Error &) {
                    numeroFalha = true;
                }
                return true;
            });
            EXPECT_EQ(numeroFalha, plenoFalha);
            ASSERT_EQ(numero.has_value(), pleno.has_value());
            if (numero) {
                EXPECT_EQ(std::memcmp(&*numero, &*pleno, sizeof(double)), 0) << *numero << " " << *pleno;
            }
        }
    }
}

// Each row's number fields, read as numbers and as values: the same bits, or both throw.
void expectNumbersAsValues(const xbase::Table &t, const std::vector<int> &columns)
{
    t.scan([&](const xbase::Row &row) {
        for (int c : columns) {
            std::optional<double> pleno, numero;
            try {
                pleno = row.value(c).toDouble();
            } catch (const xbase::Error &) {
            }
            try {
                numero = row.number(c);
            } catch (const xbase::Error &) {
            }
            const QByteArray campo = row.bytes(c).toByteArray();
            EXPECT_EQ(numero.has_value(), pleno.has_value()) << row.recno() << " [" << campo.toHex().constData() << "]";
            if (numero && pleno) {
                EXPECT_EQ(std::memcmp(&*numero, &*pleno, sizeof(double)), 0)
                    << row.recno() << " [" << campo.constData() << "] " << *numero << " " << *pleno;
            }
        }
        return true;
    });
}

// Fields written as the other program writes them, with the point where the column's decimals
// put it, and every form beside it that such a column can hold; the first field of a record
// stands right after the deletion flag, after the last field of the record before.
TEST_F(XbaseTable, NumbersInTheirColumnsFormReadAsTheirFullValue)
{
    const std::vector<Descriptor> colunas = {{"A", 'N', 1}, {"B", 'N', 6, 2}, {"C", 'F', 10, 4}, {"D", 'N', 16, 3}, {"E", 'N', 4},
                                             {"F", 'N', 20, 2}, {"G", 'N', 16, 0}, {"H", 'N', 9, 8}};
    using namespace std::string_view_literals;
    const std::vector<std::vector<std::string_view>> linhas = {
        {"7"sv, "  1.25"sv, "   -0.1250"sv, "  1234567890.125"sv, "  42"sv, "            12345.67"sv, "  99999999999999"sv, ".12345678"sv},
        {" "sv, "      "sv, "          "sv, "                "sv, "    "sv, "                    "sv, "                "sv, "         "sv},
        {"-"sv, " -1.00"sv, "   -0.0000"sv, "      -0.000    "sv, "  -0"sv, "           -12345.67"sv, " -99999999999999"sv, "-.1234567"sv},
        {"0"sv, "   .50"sv, "    -.5000"sv, "123456789012.345"sv, "-999"sv, "  123456789012345.67"sv, "1234567890123456"sv, ".00000001"sv},
        {"*"sv, "******"sv, "1.2345E+03"sv, " 12345678901.123"sv, "  +7"sv, "    12.5            "sv, "  000000000000.1"sv, "*********"sv},
        {"9"sv, "-99.99"sv, "\0\0\0-1.2500"sv, "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"sv, " 1 2"sv, "   1234567890123.456"sv, "9007199254740993"sv,
         "    -0.00"sv},
        {"."sv, " 12.5 "sv, "  12.34567"sv, " 1234567890.1234"sv, "1e3 "sv, "   -1234567890123.00"sv, "              -."sv, "  -.     "sv},
        {"5"sv, "-  .50"sv, "   +1.5000"sv, " 123456789.12x  "sv, "-  5"sv, "                 .00"sv, "               0"sv, "0.0000000"sv},
    };
    std::vector<QByteArray> registos;
    for (const auto &campos : linhas) {
        QByteArray r(" ");
        for (std::size_t i = 0; i < campos.size(); ++i) {
            EXPECT_EQ(qsizetype(campos[i].size()), colunas[i].width) << i << " " << campos[i];
            r += QByteArray(campos[i].data(), qsizetype(campos[i].size()));
        }
        registos.push_back(r);
    }
    const QString path = dir.path(QStringLiteral("numeros.dbf"));
    writeFile(path, dbfBytes(0x30, 0x03, colunas, registos));
    const xbase::Table t = xbase::Table::openFile(path);
    expectNumbersAsValues(t, {0, 1, 2, 3, 4, 5, 6, 7});
    // Where the fields are plain, their values are as written.
    std::vector<double> primeira;
    t.scan([&](const xbase::Row &row) {
        for (int c = 0; c < 8; ++c)
            primeira.push_back(row.number(c));
        return false;
    });
    EXPECT_EQ(primeira, (std::vector<double>{7, 1.25, -0.125, 1234567890.125, 42, 12345.67, 99999999999999, 0.12345678}));
}

// Random fields of every width and number of decimals, most in their column's form and the rest
// anything a field's bytes can be, over more rows than one block of the walk holds.
TEST_F(XbaseTable, RandomNumberFieldsReadAsTheirFullValue)
{
    std::mt19937 aleatorio(20261230);
    const auto ate = [&](int n) { return int(aleatorio() % unsigned(n)); };
    std::vector<Descriptor> colunas;
    static const char *const nomes[] = {"N0", "N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8", "N9", "N10", "N11"};
    for (const char *nome : nomes) {
        const int largura = 1 + ate(20);
        colunas.push_back({nome, ate(4) == 0 ? 'F' : 'N', largura, ate(3) == 0 ? 0 : ate(std::min(largura, 16))});
    }
    const auto campo = [&](const Descriptor &d) {
        QByteArray f;
        switch (ate(6)) {
        case 0: { // any bytes a number field can be told apart by
            static const char sortidos[] = " \0-+.0123456789eE*x";
            for (int i = 0; i < d.width; ++i)
                f += sortidos[ate(int(sizeof sortidos) - 1)];
            return f;
        }
        case 1: // blanks and NULs around a few digits
            for (int i = 0; i < d.width; ++i)
                f += ate(3) == 0 ? '\0' : ate(2) ? ' ' : char('0' + ate(10));
            return f;
        default: { // as written: sign, digits, the point at its place, each of them sometimes left out
            const int decimais = d.decimals;
            QByteArray inteira;
            for (int i = 0, n = ate(d.width + 1); i < n; ++i)
                inteira += char('0' + ate(10));
            QByteArray texto = (ate(4) == 0 ? "-" : "") + inteira;
            if (decimais > 0) {
                texto += '.';
                for (int i = 0; i < decimais; ++i)
                    texto += char('0' + ate(10));
            }
            texto = texto.right(d.width);
            while (texto.size() < d.width)
                texto.prepend(ate(8) == 0 ? '\0' : ' ');
            return texto;
        }
        }
    };
    std::vector<QByteArray> registos;
    const int recordLength = [&] {
        int n = 1;
        for (const Descriptor &d : colunas)
            n += d.width;
        return n;
    }();
    for (int r = 0; r < (1 << 20) / recordLength + 2000; ++r) {
        QByteArray registo(" ");
        for (const Descriptor &d : colunas)
            registo += campo(d);
        registos.push_back(registo);
    }
    const QString path = dir.path(QStringLiteral("aleatorios.dbf"));
    writeFile(path, dbfBytes(0x30, 0x03, colunas, registos));
    std::vector<int> todas(colunas.size());
    for (std::size_t i = 0; i < todas.size(); ++i)
        todas[i] = int(i);
    expectNumbersAsValues(xbase::Table::openFile(path), todas);
}

// A field trimmed of its blanks and NULs at either end, whatever its length and wherever its
// words end, as a walk byte by byte trims it.
TEST(XbaseField, TrimmedOfBlanksAndNulsAtEitherEnd)
{
    std::mt19937 aleatorio(195);
    static const char bytes[] = {' ', '\0', 'a', char(0xE9), '0', char(0xA0)};
    for (int n = 0; n < 2000; ++n) {
        QByteArray campo;
        const int tamanho = int(aleatorio() % 26);
        // Mostly blanks and NULs, so that the words of blanks at either end are long.
        for (int i = 0; i < tamanho; ++i)
            campo += aleatorio() % 4 ? bytes[aleatorio() % 2] : bytes[aleatorio() % sizeof bytes];
        qsizetype inicio = 0, fim = campo.size();
        while (inicio < fim && (campo[inicio] == ' ' || campo[inicio] == '\0'))
            ++inicio;
        while (fim > inicio && (campo[fim - 1] == ' ' || campo[fim - 1] == '\0'))
            --fim;
        const QByteArrayView aparado = xbase::trimmedField(campo);
        EXPECT_EQ(aparado.size(), fim - inicio) << campo.toHex().constData();
        if (fim > inicio) {
            EXPECT_EQ(aparado.data(), campo.constData() + inicio) << campo.toHex().constData();
        }
    }
}

TEST_F(XbaseTable, UnreadableValuesNameTheirColumn)
{
    const struct
    {
        Descriptor column;
        QByteArray field;
    } cases[] = {
        {{"TOTAL", 'N', 5}, "*****"}, // the other program's overflow
        {{"TOTAL", 'N', 5}, " 1x2 "},
        {{"DATA", 'D', 8}, "20241301"},
        {{"HORA", 'T', 8}, le32(2451545) + le32(86400000)},
    };
    for (const auto &c : cases) {
        const auto e = errorOf([&] { readOne(c.column, c.field); });
        ASSERT_TRUE(e) << c.field.constData();
        EXPECT_EQ(e->kind(), ErrorKind::BadValue);
        EXPECT_EQ(e->file(), QStringLiteral("one.dbf"));
        EXPECT_EQ(e->column(), QString::fromLatin1(c.column.name));
    }
}

TEST_F(XbaseTable, DeletedRowsAreSkippedAndRecordNumbersKept)
{
    const QString path = dir.path(QStringLiteral("stk.dbf"));
    writeFile(path, dbfBytes(0x30, 0x03, {{"CODIGO", 'C', 3}}, {" OB1", "*OB2", " OB3"}));
    const xbase::Table t = xbase::Table::openFile(path);
    EXPECT_EQ(t.recordCount(), 3);
    const auto rows = readColumn(t, QStringLiteral("codigo"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], std::make_pair(qint64(1), db::Value(QStringLiteral("OB1"))));
    EXPECT_EQ(rows[1], std::make_pair(qint64(3), db::Value(QStringLiteral("OB3"))));
}

TEST_F(XbaseTable, ATableBeingAppendedToReadsItsWholeRecords)
{
    const QString path = dir.path(QStringLiteral("stkcc1.dbf"));
    // The header already counts five records; the file holds two and half of a third.
    QByteArray bytes = dbfBytes(0x30, 0x03, {{"CODIGO", 'C', 3}}, {" OB1", " OB2"}, 5, false);
    bytes += " OB";
    writeFile(path, bytes);
    EXPECT_EQ(xbase::Table::openFile(path).recordCount(), 2);
    EXPECT_EQ(readColumn(xbase::Table::openFile(path), QStringLiteral("codigo")).size(), 2u);

    // An end mark where a record would start ends the rows, whatever the header says.
    QFile::remove(path);
    writeFile(path, dbfBytes(0x30, 0x03, {{"CODIGO", 'C', 3}}, {" OB1", "\x1A" "OB2"}, 2, false));
    EXPECT_EQ(readColumn(xbase::Table::openFile(path), QStringLiteral("codigo")).size(), 1u);
}

TEST_F(XbaseTable, TextsAreReadInTheCodePageTheHeaderNames)
{
    const struct
    {
        uchar mark;
        const char *setting;
        QByteArray stored;
    } cases[] = {
        {0x02, nullptr, "CR\x90" "D"},  // 850
        {0x01, nullptr, "CR\x90" "D"},  // 437
        {0x03, nullptr, "CR\xC9" "D"},  // 1252
        {0x00, nullptr, "CR\xC9" "D"},  // unmarked: 1252 by default
        {0x00, "850", "CR\x90" "D"},    // unmarked: the setting's
        {0x00, "nada", "CR\xC9" "D"},   // an unreadable setting falls back to 1252
    };
    for (const auto &c : cases) {
        if (c.setting)
            settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("PaginaCodigoTabelasExternas"),
                                  QString::fromLatin1(c.setting));
        else
            settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("PaginaCodigoTabelasExternas"));
        const QString path = dir.path(QStringLiteral("fact02.dbf"));
        QFile::remove(path);
        writeFile(path, dbfBytes(0x30, c.mark, {{"TIPO", 'C', 6}}, {QByteArray(" ") + c.stored + "  "}));
        EXPECT_EQ(readColumn(xbase::Table::openFile(path), QStringLiteral("TIPO")).at(0).second, db::Value(QStringLiteral("CRÉD")))
            << int(c.mark) << " " << (c.setting ? c.setting : "");
    }
}

TEST_F(XbaseTable, MemosComeFromTheMemoFile)
{
    const QString path = dir.path(QStringLiteral("FACT01.DBF"));
    // The memo pointer is a little-endian block number; block 0 is an empty memo.
    writeFile(path, dbfBytes(0x30, 0x03, {{"NRMOV", 'C', 3}, {"OBS", 'M', 4}},
                             {QByteArray(" 001") + le32(8), QByteArray(" 002") + le32(0), QByteArray(" 003") + le32(40)}));
    // Missing memo file: the error names the memo and the column, and only when a memo is read.
    {
        const xbase::Table t = xbase::Table::open(dir.path(), QStringLiteral("fact01"));
        EXPECT_EQ(readColumn(t, QStringLiteral("nrmov")).size(), 3u);
        const auto e = errorOf([&] { readColumn(t, QStringLiteral("obs")); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->kind(), ErrorKind::MissingMemo);
        EXPECT_EQ(e->file(), QStringLiteral("FACT01.fpt"));
        EXPECT_EQ(e->column(), QStringLiteral("OBS"));
    }
    QByteArray fpt(512, '\0');
    fpt.replace(0, 4, be32(10));
    fpt[7] = 64; // block size, big-endian
    const QByteArray text = "Nota CR\xC9" "D";
    fpt += be32(1) + be32(quint32(text.size())) + text;
    fpt += QByteArray(64 - 8 - text.size(), '\0');
    writeFile(dir.path(QStringLiteral("fact01.FPT")), fpt);
    const xbase::Table t = xbase::Table::open(dir.path(), QStringLiteral("FACT01"));
    const int obs = t.requireColumn(QStringLiteral("obs"));
    std::vector<db::Value> memos;
    const auto e = errorOf([&] {
        t.scan([&](const xbase::Row &r) {
            memos.push_back(r.value(obs));
            return true;
        });
    });
    ASSERT_EQ(memos.size(), 2u);
    EXPECT_EQ(memos[0], db::Value(QStringLiteral("Nota CRÉD")));
    EXPECT_EQ(memos[1], db::Value(QString(QLatin1String(""))));
    // Block 40 lies beyond the memo file's end.
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), ErrorKind::BadBlock);
    EXPECT_EQ(e->column(), QStringLiteral("OBS"));
}

TEST_F(XbaseTable, VariableTextsAndNullsFollowTheHiddenFlags)
{
    // Flags byte: bit 0 the V column is shorter than its field, bit 1 the V column is Null, bit 2
    // the N column is Null.
    const std::vector<Descriptor> fields = {{"DESCR", 'V', 6, 0, 0x02}, {"TOTAL", 'N', 4, 0, 0x02}, {"_NullFlags", '0', 1, 0, 0x05}};
    const QString path = dir.path(QStringLiteral("fact02.dbf"));
    writeFile(path, dbfBytes(0x32, 0x03, fields,
                             {QByteArray(" ABCDEF  12") + char(0x00), QByteArray(" AB ") + QByteArray(2, '\0') + char(3) + "   7" + char(0x01),
                              QByteArray(" ") + QByteArray(6, '\0') + "    " + char(0x07)}));
    const xbase::Table t = xbase::Table::openFile(path);
    ASSERT_EQ(t.columns().size(), 2u); // the flags stay hidden
    const auto descr = readColumn(t, QStringLiteral("descr"));
    const auto total = readColumn(t, QStringLiteral("total"));
    EXPECT_EQ(descr[0].second, db::Value(QStringLiteral("ABCDEF")));
    EXPECT_EQ(descr[1].second, db::Value(QStringLiteral("AB "))); // its stored length, blank kept
    EXPECT_EQ(descr[2].second, db::Value());
    EXPECT_EQ(total[0].second, db::Value(12.0));
    EXPECT_EQ(total[1].second, db::Value(7.0));
    EXPECT_EQ(total[2].second, db::Value());
}

TEST_F(XbaseTable, OlderVersionsAndBadFilesAreToldApart)
{
    // A dBase-style table: no backlink, a memo pointer of ten digits.
    const QString old = dir.path(QStringLiteral("cl01.dbf"));
    writeFile(old, dbfBytes(0x03, 0x02, {{"NOME", 'C', 4}}, {" ANA "}));
    EXPECT_EQ(readColumn(xbase::Table::openFile(old), QStringLiteral("nome")).at(0).second, db::Value(QStringLiteral("ANA")));

    const struct
    {
        const char *name;
        QByteArray bytes;
        ErrorKind kind;
    } cases[] = {
        {"version.dbf", dbfBytes(0x8B, 0x03, {{"NOME", 'C', 4}}, {}), ErrorKind::BadHeader},
        {"short.dbf", QByteArray("\x30\x18\x05", 3), ErrorKind::BadHeader},
        {"width.dbf", dbfBytes(0x30, 0x03, {{"DATA", 'D', 6}}, {}), ErrorKind::BadHeader},
        {"noend.dbf", dbfBytes(0x30, 0x03, {{"NOME", 'C', 4}}, {}).replace(64, 1, "\x00", 1), ErrorKind::BadHeader},
    };
    for (const auto &c : cases) {
        writeFile(dir.path(QString::fromLatin1(c.name)), c.bytes);
        const auto e = errorOf([&] { xbase::Table::openFile(dir.path(QString::fromLatin1(c.name))); });
        ASSERT_TRUE(e) << c.name;
        EXPECT_EQ(e->kind(), c.kind) << c.name;
        EXPECT_EQ(e->file(), QString::fromLatin1(c.name));
    }
    const auto missing = errorOf([&] { xbase::Table::open(dir.path(), QStringLiteral("stk01")); });
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->kind(), ErrorKind::MissingTable);
    EXPECT_EQ(missing->file(), QStringLiteral("stk01.dbf"));
    const auto column = errorOf([&] { xbase::Table::openFile(old).requireColumn(QStringLiteral("codcf")); });
    ASSERT_TRUE(column);
    EXPECT_EQ(column->kind(), ErrorKind::MissingColumn);
    EXPECT_EQ(column->column(), QStringLiteral("codcf"));
}

TEST_F(XbaseTable, WrittenTablesReadBackEqual)
{
    const std::vector<xbase::ColumnSpec> columns = {
        {QStringLiteral("CODIGO"), 'C', 8},
        {QStringLiteral("VALOR"), 'N', 12, 2},
        {QStringLiteral("DATA"), 'D'},
        {QStringLiteral("HORA"), 'T'},
        {QStringLiteral("NUM"), 'I'},
        {QStringLiteral("PRECO"), 'Y'},
        {QStringLiteral("TAXA"), 'B', 0, 2},
        {QStringLiteral("ANULA"), 'L'},
        {QStringLiteral("OBS"), 'M'},
        {QStringLiteral("DESCR"), 'V', 10, 0, true},
        {QStringLiteral("TOTAL"), 'N', 8, 2, true},
    };
    const std::vector<std::vector<db::Value>> rows = {
        {QStringLiteral("CRÉD"), -1234.5, QDate(2023, 12, 31), QDateTime(QDate(2024, 1, 2), QTime(13, 14, 15)), qint64(42), 7.25, 0.125, true,
         QStringLiteral("Texto longo\r\ncom duas linhas"), QStringLiteral("curta"), 99.99},
        {QString(QLatin1String("")), 0.0, db::Value(), db::Value(), qint64(0), 0.0, 0.0, false, QString(QLatin1String("")),
         db::Value(), db::Value()},
        {QStringLiteral("OB1"), 1.0, QDate(1999, 1, 1), QDateTime(QDate(1999, 1, 1), QTime(0, 0)), qint64(-7), -3.5, 1e10, true,
         QStringLiteral("x"), QStringLiteral("0123456789"), 0.0},
    };
    const QString path = dir.path(QStringLiteral("export.dbf"));
    xbase::TableWriter writer(path, columns);
    for (const auto &r : rows)
        writer.addRow(r);
    writer.addRow(rows[0], true);
    const auto wide = errorOf([&] { writer.addRow({QStringLiteral("LONGO DEMAIS")}); });
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->kind(), ErrorKind::TooWide);
    EXPECT_EQ(wide->column(), QStringLiteral("CODIGO"));
    writer.finish();

    const xbase::Table t = xbase::Table::openFile(path);
    ASSERT_EQ(t.columns().size(), columns.size());
    std::vector<std::vector<db::Value>> read;
    t.scan([&](const xbase::Row &r) {
        std::vector<db::Value> values;
        for (int c = 0; c < int(columns.size()); ++c)
            values.push_back(r.value(c));
        read.push_back(values);
        return true;
    });
    EXPECT_EQ(read, rows);
    EXPECT_EQ(t.recordCount(), 4);

    // Only new files: an existing table or memo path is refused and left as it was.
    xbase::TableWriter again(path, columns);
    const auto exists = errorOf([&] { again.finish(); });
    ASSERT_TRUE(exists);
    EXPECT_EQ(exists->kind(), ErrorKind::Exists);
    EXPECT_EQ(readColumn(xbase::Table::openFile(path), QStringLiteral("codigo")).size(), 3u);
}

} // namespace

namespace {

// Every code-page mark the format defines for the pages read here is honoured; a mark of a page
// the layer cannot read falls back to the setting's and is told once for the table.
TEST_F(XbaseTable, EveryMarkOfAPageReadHereIsHonouredAndAnUnreadableOneIsToldOnce)
{
    const struct
    {
        uchar mark;
        QByteArray stored;
        const char16_t *read;
    } cases[] = {
        {0xC9, "\xE0\xEC\xE1\xF3", u"амбу"},  // 1251
        {0xC8, "\xB9\x9E\xE8\xF8", u"ąžčř"},  // 1250
        {0xCB, "\xC1\xE2\xE3\xE4", u"Αβγδ"},  // 1253
        {0xCA, "\xD0\xDE\xFD\xF0", u"ĞŞığ"},  // 1254
        {0xCC, "\xC0\xE0\xDB\xFB", u"ĄąŪū"},  // 1257
        {0x57, "CR\xC9" "D", u"CRÉD"},        // 1252, the ANSI mark
        {0x1B, "CR\x90" "D", u"CRÉD"},        // 437, a DOS language mark
        {0x25, "CR\x90" "D", u"CRÉD"},        // 850, another
        {0x64, "CR\xC9" "D", u"CRÉD"},        // 852 is not read here: the setting's 1252
    };
    std::vector<std::pair<QString, int>> told;
    xbase::setCodePageMarkNotice([&](const QString &file, int mark) { told.emplace_back(file, mark); });
    int n = 0;
    for (const auto &c : cases) {
        const QString path = dir.path(QStringLiteral("marca%1.dbf").arg(++n));
        writeFile(path, dbfBytes(0x30, c.mark, {{"TIPO", 'C', 4}}, {QByteArray(" ") + c.stored}));
        for (int vez = 0; vez < 2; ++vez)
            EXPECT_EQ(readColumn(xbase::Table::openFile(path), QStringLiteral("TIPO")).at(0).second,
                      db::Value(QString::fromUtf16(c.read)))
                << int(c.mark);
    }
    xbase::setCodePageMarkNotice({});
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, QStringLiteral("marca9.dbf"));
    EXPECT_EQ(told[0].second, 0x64);
}

// A character field past 255 keeps its width's high byte in the decimals; the later versions'
// displacements must agree with the widths, or the table is refused.
TEST_F(XbaseTable, WideTextFieldsReadWholeAndDisplacementsAreChecked)
{
    const QString path = dir.path(QStringLiteral("largo.dbf"));
    const QByteArray nome = QByteArray(299, 'a') + 'z';
    writeFile(path, dbfBytes(0x30, 0x03, {{"NOME", 'C', 300, 1}, {"NR", 'C', 3}}, {QByteArray(" ") + nome + "007"}));
    const xbase::Table t = xbase::Table::openFile(path);
    EXPECT_EQ(t.column(0).width, 300);
    EXPECT_EQ(readColumn(t, QStringLiteral("NOME")).at(0).second, db::Value(QString::fromLatin1(nome)));
    EXPECT_EQ(readColumn(t, QStringLiteral("NR")).at(0).second, db::Value(QStringLiteral("007")));

    // The second field said to start elsewhere than the first's width leads.
    QByteArray bytes = dbfBytes(0x30, 0x03, {{"NOME", 'C', 10}, {"NR", 'C', 3}}, {QByteArray(" ") + QByteArray(10, 'x') + "007"});
    bytes.replace(32 + 32 + 12, 4, le32(5));
    const QString torto = dir.path(QStringLiteral("torto.dbf"));
    writeFile(torto, bytes);
    const auto e = errorOf([&] { xbase::Table::openFile(torto); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), ErrorKind::MisplacedField);
    // dBase III kept a memory address there: never read as a place.
    QByteArray antigo = dbfBytes(0x03, 0x00, {{"NOME", 'C', 10}, {"NR", 'C', 3}}, {QByteArray(" ") + QByteArray(10, 'x') + "007"});
    antigo.replace(32 + 32 + 12, 4, le32(0x1234));
    const QString dbase = dir.path(QStringLiteral("antigo.dbf"));
    writeFile(dbase, antigo);
    EXPECT_EQ(readColumn(xbase::Table::openFile(dbase), QStringLiteral("NR")).at(0).second, db::Value(QStringLiteral("007")));
}

// dBase III's memos are in the .dbt beside the table, 512-byte blocks, each memo ended by 0x1A.
TEST_F(XbaseTable, DbaseThreeMemosComeFromTheDbtFile)
{
    const QString path = dir.path(QStringLiteral("NOTAS.DBF"));
    writeFile(path, dbfBytes(0x83, 0x00, {{"NR", 'C', 3}, {"OBS", 'M', 10}},
                             {QByteArray(" 001         1"), QByteArray(" 002          "), QByteArray(" 003         2")}));
    QByteArray dbt(512, '\0');
    dbt.replace(0, 4, le32(4));
    QByteArray um = "Nota CR\xC9" "D\x1A\x1A";
    um += QByteArray(512 - um.size(), '\0');
    QByteArray dois = QByteArray(600, 'b') + "\x1A\x1A"; // a memo longer than one block
    dois += QByteArray(1024 - dois.size(), '\0');
    writeFile(dir.path(QStringLiteral("notas.dbt")), dbt + um + dois);
    const xbase::Table t = xbase::Table::openFile(path);
    const auto memos = readColumn(t, QStringLiteral("OBS"));
    ASSERT_EQ(memos.size(), 3u);
    EXPECT_EQ(memos[0].second, db::Value(QStringLiteral("Nota CRÉD")));
    EXPECT_EQ(memos[1].second, db::Value(QString(QLatin1String(""))));
    EXPECT_EQ(memos[2].second, db::Value(QString(600, QLatin1Char('b'))));
}


// Writers that left every field's place 0 (tables of currency fields among them) or counted the
// places from the first field (a Mazovia-coded table) are read by their widths, as long as the
// widths fill the record; places that contradict the widths, widths that do not fill the record
// of such a table, or widths that run past any table's record, are refused saying which.
TEST_F(XbaseTable, FieldPlacesLeftZeroOrCountedFromTheFirstFieldReadByTheWidths)
{
    const std::vector<Descriptor> campos{{"NOME", 'C', 10}, {"PRECO", 'Y', 8, 4}, {"NR", 'C', 3}};
    QByteArray preco(8, '\0');
    preco.replace(0, 8, QByteArray::fromHex("a086010000000000")); // 10.0000 in ten-thousandths
    const QByteArray registo = QByteArray(" ") + QByteArray("Betonagem ") + preco + "007";
    struct Caso
    {
        const char *nome;
        uchar marca;
        quint32 lugares[3];
        int comprimento; // 0: the widths'
        std::optional<ErrorKind> recusa;
        const char *coluna, *valor;
    };
    const Caso casos[] = {
        {"zeros.dbf", 0x03, {0, 0, 0}, 0, std::nullopt, "", ""},
        {"mazovia.dbf", 0x69, {0, 10, 18}, 0, std::nullopt, "", ""},
        {"certo.dbf", 0x03, {1, 11, 19}, 0, std::nullopt, "", ""},
        {"torto.dbf", 0x03, {1, 11, 5}, 0, ErrorKind::MisplacedField, "NR", "5"},
        {"torto0.dbf", 0x69, {0, 10, 17}, 0, ErrorKind::MisplacedField, "NR", "17"},
        {"curto.dbf", 0x03, {0, 0, 0}, 30, ErrorKind::WidthsDisagree, "", "30"},
        {"longo.dbf", 0x03, {1, 11, 19}, 15, ErrorKind::WidthsDisagree, "", "15"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QByteArray bytes = dbfBytes(0x30, c.marca, campos, {registo});
        for (int i = 0; i < 3; ++i)
            bytes.replace(32 + 32 * i + 12, 4, le32(c.lugares[i]));
        if (c.comprimento) {
            bytes[10] = char(c.comprimento);
            bytes[11] = 0;
        }
        const QString caminho = dir.path(QString::fromLatin1(c.nome));
        writeFile(caminho, bytes);
        const auto e = errorOf([&] {
            const xbase::Table t = xbase::Table::openFile(caminho);
            EXPECT_EQ(readColumn(t, QStringLiteral("NR")).at(0).second, db::Value(QStringLiteral("007")));
            EXPECT_EQ(readColumn(t, QStringLiteral("PRECO")).at(0).second, db::Value(10.0));
        });
        ASSERT_EQ(e.has_value(), c.recusa.has_value()) << (e ? e->what() : "read");
        if (!e)
            continue;
        EXPECT_EQ(e->kind(), *c.recusa);
        EXPECT_EQ(e->file(), QString::fromLatin1(c.nome));
        EXPECT_EQ(e->column(), QString::fromLatin1(c.coluna));
        EXPECT_EQ(e->value(), QString::fromLatin1(c.valor));
    }
}

} // namespace
