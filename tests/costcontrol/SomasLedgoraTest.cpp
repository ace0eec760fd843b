// The works' credit sums from the outside postings joined to their document lines. Lines written
// with numbers that only grow are read in step with the postings; any other file is read through
// an index of every line. Both reads must give the same sums, to the bit: the same postings are
// summed with the same lines in the same order. Each case is written twice, the lines in their
// order and shuffled (which only the index reads), and the two sums are compared whole.

#include "costcontrol/data/LancamentosLedgora.h"
#include "platform/db/Database.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/TableWriter.h"
#include "platform/xbase/XbaseError.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace {

struct Posting
{
    QString id;
    double nr = 0;
    QString codigo, cf, op, doc;
    double codcf = 0, vunit = 0, valor = 0;
    bool apagado = false;
};

struct Linha
{
    QString id;
    double nr = 0;
    QDate data; // invalid: blank
    QString descr;
    double total = 0;
    bool apagada = false;
};

struct Ficheiros
{
    std::vector<Posting> postings;
    std::vector<Linha> linhas;
};

void escreve(const QString &pasta, const Ficheiros &f)
{
    QDir().mkpath(pasta);
    xbase::TableWriter stk(QDir(pasta).filePath(QStringLiteral("STKCC1.DBF")),
                           {{QStringLiteral("ID"), 'C', 10},
                            {QStringLiteral("NR"), 'N', 10},
                            {QStringLiteral("CODCF"), 'N', 8},
                            {QStringLiteral("DOC"), 'C', 2},
                            {QStringLiteral("CODIGO"), 'C', 10},
                            {QStringLiteral("CF"), 'C', 1},
                            {QStringLiteral("OP"), 'C', 3},
                            {QStringLiteral("VUNIT"), 'N', 14, 4},
                            {QStringLiteral("VALOR"), 'N', 14, 3}});
    for (const Posting &p : f.postings)
        stk.addRow({p.id, p.nr, p.codcf, p.doc, p.codigo, p.cf, p.op, p.vunit, p.valor}, p.apagado);
    stk.finish();
    xbase::TableWriter fact02(QDir(pasta).filePath(QStringLiteral("FACT02.DBF")),
                              {{QStringLiteral("ID"), 'C', 10},
                               {QStringLiteral("NRMOV"), 'N', 10},
                               {QStringLiteral("DATA"), 'D', 8},
                               {QStringLiteral("DESCR"), 'C', 40},
                               {QStringLiteral("TOTALLIN"), 'N', 14, 2}});
    for (const Linha &l : f.linhas)
        fact02.addRow({l.id, l.nr, l.data.isValid() ? db::Value(QDateTime(l.data, QTime(0, 0))) : db::Value(), l.descr, l.total},
                      l.apagada);
    fact02.finish();
}

// Postings over seven works, a tenth of them a second posting of the line before, some with
// another document's id; lines of most postings (their ids now and then written after a blank),
// in the postings' order, a few with no posting between them, with no value, no day or a
// description naming an advance; a few of each deleted.
Ficheiros gera(unsigned semente)
{
    std::mt19937 aleatorio(semente);
    const auto em = [&](int n) { return int(aleatorio() % unsigned(n)); };
    Ficheiros f;
    for (int i = 0; i < 2000; ++i) {
        const bool repete = !f.postings.empty() && em(10) == 0;
        Posting p;
        p.nr = repete ? f.postings.back().nr : 2.0 * (i + 1);
        // Ids short and filling their field; now and then one of another document, which
        // differs from its line's in the last letter alone.
        const QString id = i % 2 ? QString::number(i + 1) : QString::number(i + 1).rightJustified(10, QLatin1Char('0'));
        p.id = repete ? f.postings.back().id : id;
        if (em(20) == 0)
            p.id = p.id.left(p.id.size() - 1) + QLatin1Char('X');
        p.codigo = QStringLiteral("OB%1").arg(em(7) + 1);
        p.cf = em(10) < 7 ? QStringLiteral("C") : QStringLiteral("F");
        p.op = em(2) ? QStringLiteral("E") : QStringLiteral("S");
        p.doc = em(3) ? QStringLiteral("FT") : QStringLiteral("NC");
        p.codcf = em(5) + 1;
        p.vunit = 0.25 * em(400);
        p.valor = em(20) ? em(30) + 1 : 0;
        p.apagado = em(50) == 0;
        f.postings.push_back(p);
        if (!repete && em(10) != 0) {
            Linha l;
            l.id = em(20) || id.size() >= 10 ? id : QLatin1Char(' ') + id; // a blank before it is no part of it
            l.nr = p.nr;
            l.data = em(30) ? QDate(2023, 1, 1).addDays(em(800)) : QDate();
            l.descr = em(10) ? QStringLiteral("Betão C25/30") : QStringLiteral("Adiantamento da obra");
            l.total = em(20) ? 1.0 : 0.0;
            l.apagada = em(50) == 0;
            f.linhas.push_back(l);
        }
        if (!repete && em(20) == 0) // a line no posting asks for
            f.linhas.push_back({QString::number(i), p.nr + 1, QDate(2024, 5, 1), QStringLiteral("Sem posting"), 1.0, false});
    }
    return f;
}

// Compared whole: every sum as its fields, and the texts they are numbered by.
void comparaSomas(const ResultadosMensais::SomasClientes &a, const ResultadosMensais::SomasClientes &b)
{
    EXPECT_EQ(a.obras, b.obras);
    EXPECT_EQ(a.tipos, b.tipos);
    EXPECT_EQ(a.clientes, b.clientes);
    EXPECT_EQ(a.obrasComLancamentos, b.obrasComLancamentos);
    ASSERT_EQ(a.somas.size(), b.somas.size());
    for (std::size_t i = 0; i < a.somas.size(); ++i) {
        const auto &x = a.somas[i], &y = b.somas[i];
        if (x.fatura != y.fatura || x.valor != y.valor || x.primeiroDia != y.primeiroDia || x.obra != y.obra || x.tipo != y.tipo
            || x.cliente != y.cliente || x.nomeiaAdiantamento != y.nomeiaAdiantamento) {
            ADD_FAILURE() << "sum " << i << " of document " << x.fatura << " differs";
            return;
        }
    }
}

class SomasLedgoraTest : public ::testing::Test
{
protected:
    QTemporaryDir raiz;
    int casos = 0; // each case is written in folders of its own
    db::Database base = db::Database::createInMemory();

    ResultadosMensais::SomasClientes somas(const QString &nome, const Ficheiros &f)
    {
        const QString pasta = raiz.filePath(nome);
        escreve(pasta, f);
        return LancamentosLedgora::ClientesLedgora(pasta).Somas(base);
    }
    // The sums of the files as they are, and of the same files with the lines shuffled.
    void comparaComBaralhadas(const Ficheiros &f)
    {
        Ficheiros baralhadas = f;
        std::shuffle(baralhadas.linhas.begin(), baralhadas.linhas.end(), std::mt19937(7));
        ++casos;
        const ResultadosMensais::SomasClientes lidas = somas(QStringLiteral("a%1").arg(casos), f);
        EXPECT_GT(lidas.somas.size(), 500u);
        comparaSomas(lidas, somas(QStringLiteral("b%1").arg(casos), baralhadas));
    }
};

TEST_F(SomasLedgoraTest, LinesReadInStepGiveTheSumsOfTheIndexWhateverTheFilesHold)
{
    const struct
    {
        const char *caso;
        std::function<void(Ficheiros &)> altera;
    } casos[] = {
        {"lines in the postings' order", [](Ficheiros &) {}},
        {"a line out of order near the end",
         [](Ficheiros &f) { std::rotate(f.linhas.end() - 6, f.linhas.end() - 5, f.linhas.end()); }},
        {"a posting whose number goes back near the end",
         [](Ficheiros &f) { std::swap(f.postings[f.postings.size() - 4], f.postings[f.postings.size() - 40]); }},
        {"two lines of one key",
         [](Ficheiros &f) {
             std::size_t k = f.linhas.size() / 2;
             while (f.linhas[k].total == 0 || f.linhas[k].apagada || !f.linhas[k].data.isValid())
                 ++k;
             Linha dobrada = f.linhas[k];
             dobrada.descr = QStringLiteral("Adiantamento");
             f.linhas.insert(f.linhas.begin() + std::ptrdiff_t(k) + 1, dobrada);
         }},
        {"the first line's number after the second's", [](Ficheiros &f) { std::swap(f.linhas[0], f.linhas[1]); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Ficheiros f = gera(11);
        c.altera(f);
        comparaComBaralhadas(f);
    }
}

// A value that cannot be read fails the sums in either read, wherever it stands.
TEST_F(SomasLedgoraTest, AnUnreadableLineFailsTheSumsInEitherRead)
{
    for (const bool emOrdem : {true, false}) {
        Ficheiros f = gera(5);
        if (!emOrdem)
            std::reverse(f.linhas.begin(), f.linhas.end());
        const QString pasta = raiz.filePath(emOrdem ? QStringLiteral("ordem") : QStringLiteral("inversa"));
        escreve(pasta, f);
        // The last line's total made a text that is no number.
        const QString caminho = QDir(pasta).filePath(QStringLiteral("FACT02.DBF"));
        int largura = 0, inicio = 0;
        {
            const xbase::Table t = xbase::Table::openFile(caminho);
            const xbase::Column &total = t.column(t.requireColumn(QStringLiteral("totallin")));
            largura = total.width;
            inicio = total.offset;
        }
        QFile ficheiro(caminho);
        ASSERT_TRUE(ficheiro.open(QIODevice::ReadWrite));
        // The last record ends before the end-of-file mark; the total is its last field.
        ASSERT_TRUE(ficheiro.seek(ficheiro.size() - 1 - largura));
        ASSERT_EQ(ficheiro.write(QByteArray(largura, ' ').replace(largura - 3, 3, "1x2")), largura);
        ficheiro.close();
        QByteArray lido;
        xbase::Table::openFile(caminho).scan([&](const xbase::Row &r) {
            lido = r.trimmedBytes(r.table().requireColumn(QStringLiteral("totallin"))).toByteArray();
            return true;
        });
        ASSERT_EQ(lido, "1x2") << inicio;
        EXPECT_THROW(LancamentosLedgora::ClientesLedgora(pasta).Somas(base), xbase::Error) << emOrdem;
    }
}

} // namespace
