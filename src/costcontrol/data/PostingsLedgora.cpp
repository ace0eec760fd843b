/*
 * Reads the outside program's tables and turns them into client postings, rows for the monthly
 * results, a full text listing and a few lookups. The postings come from joining stkcc1, which
 * holds site, direction and amounts, with the document lines of fact02, which give date and
 * description; cl01 adds client names when asked. Columns are resolved by name first, then rows
 * are streamed through callbacks that return true to go on. ClientesLedgora adapts the postings to
 * ResultadosMensais once RegistaFonte has been called. The state kept here is the flag that limits
 * one warning to a single showing.
 */
#include "costcontrol/data/PostingsLedgora.h"

#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/fs/StoredPath.h"
#include "platform/settings/Settings.h"
#include "platform/xbase/Comparison.h"
#include "platform/xbase/HashJoin.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/XbaseError.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <unordered_map>

namespace PostingsLedgora {

namespace {

// Message numbers for Linguagens2::Traduz. The text of kPastaInacessivel is filled with the
// folder, that of kLeituraFalhou with the folder and then the detail.
constexpr int kPastaIndefinida = 6212;
constexpr int kPastaInacessivel = 6213;
constexpr int kLeituraFalhou = 6214;
constexpr int kSemPrograma = 7050;

// A D column's day as the number yyyymmdd, read from its stored digits; 0 when blank or not a
// day written as digits.
int ledgoraDia(const xbase::Row &row, int coluna)
{
    const QByteArrayView b = row.bytes(coluna);
    // Only a field of exactly eight digits counts; a blank one stops at its first character. The
    // digits build up to a number such as 20240315. The calendar is not checked here: a QDate made
    // from an impossible day is simply invalid.
    if (b.size() != 8)
        return 0;
    int v = 0;
    for (char ch : b) {
        if (ch < '0' || ch > '9')
            return 0;
        v = v * 10 + (ch - '0');
    }
    return v;
}

// A value of the outside tables as text: a whole number without decimals, texts trimmed, days
// as dd/mm/yyyy.
QString ledgoraTexto(const xbase::Row &row, int coluna)
{
    // A negative index is what columnIndex gives for an optional column the table lacks, so such a
    // column reads as empty text.
    if (coluna < 0 || row.isNull(coluna))
        return {};
    const xbase::Column &c = row.table().column(coluna);
    // Long lists of days are written straight from the stored digits.
    if (c.type == 'D')
        if (const int dia = ledgoraDia(row, coluna))
            return QStringLiteral("%1/%2/%3").arg(dia % 100, 2, 10, QLatin1Char('0')).arg(dia / 100 % 100, 2, 10, QLatin1Char('0')).arg(dia / 10000, 4, 10, QLatin1Char('0'));
    if (c.isNumeric()) {
        // A number stored as 12.0 gives "12" and 12.5 gives "12.5". Codes are compared as text
        // elsewhere, so this form has to stay the same wherever a code is written.
        const double n = row.number(coluna);
        return n == double(qint64(n)) ? QString::number(qint64(n)) : QString::number(n, 'g', 15);
    }
    // A D column reaches this point only when its digits gave no day; the table's own reading of
    // the value then decides.
    const db::Value v = row.value(coluna);
    if (c.type == 'D')
        return v.toDate().date().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toText().trimmed();
}

// A code as stored, only the field's trailing padding dropped.
QString ledgoraTextoBruto(const xbase::Row &row, int coluna)
{
    return row.table().column(coluna).isNumeric() ? ledgoraTexto(row, coluna) : row.value(coluna).toText();
}

} // namespace

QString PastaEmpresa()
{
    // Besides returning the folder, each call refreshes the shared PastaDadosEmpresa with the
    // setting exactly as stored. The returned path is trimmed and made local, so the two may
    // differ.
    PastaDadosEmpresa = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDados"));
    return PastaDadosEmpresa.trimmed().isEmpty() ? QString() : fs::localPath(PastaDadosEmpresa.trimmed());
}

bool ProgramaDefinido()
{
    // Only tells whether a folder is set. It neither touches PastaDadosEmpresa nor looks at the
    // disk; ProblemaPasta does the latter.
    return !settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDados")).trimmed().isEmpty();
}

namespace {
bool semProgramaAvisado = false;
}

std::optional<QString> AvisoSemPrograma()
{
    // The flag is raised as the text is handed out, so later calls give nothing until
    // RepoeAvisoSemPrograma lowers it. A caller that drops the text has used up the warning.
    if (semProgramaAvisado)
        return std::nullopt;
    semProgramaAvisado = true;
    return Linguagens2::Traduz(kSemPrograma);
}

void RepoeAvisoSemPrograma()
{
    semProgramaAvisado = false;
}

std::optional<QString> ProblemaPasta(const QString &pasta)
{
    // No value means the folder can be read. A blank path is told apart from a folder that is
    // absent or closed to the user, because each has its own message.
    if (pasta.trimmed().isEmpty())
        return Linguagens2::Traduz(kPastaIndefinida);
    const QFileInfo info(pasta);
    if (!info.isDir() || !info.isReadable() || !QDir(pasta).isReadable())
        return Linguagens2::Traduz(kPastaInacessivel).arg(QDir::toNativeSeparators(pasta));
    return std::nullopt;
}

QString MensagemFalha(const std::exception &erro, const QString &pasta)
{
    // A table error names its file, and the column when there is one, joined by a dot. Another
    // kind of error shows only its translated cause, so its original text goes to the log.
    const auto *x = dynamic_cast<const xbase::Error *>(&erro);
    if (!x)
        qWarning() << "The postings of" << pasta << "could not be read:" << erro.what();
    const QString detalhe = x ? (x->column().isEmpty() ? x->file() : x->file() + QLatin1Char('.') + x->column())
                              : Linguagens2::CausaTraduzida(erro);
    return Linguagens2::Traduz(kLeituraFalhou).arg(QDir::toNativeSeparators(pasta), detalhe);
}

namespace {

// The client postings of one site (obra), of a set of them (obras) or of every site.
std::vector<Lancamento> ledgoraClientes(const QString &pasta, const QString &obra, const std::unordered_set<QString> *obras,
                                        bool comNomes)
{
    // obras, when given, takes precedence over obra; with neither a set nor a code every site
    // passes. The set is searched with the text ledgoraTexto makes, so its codes must be trimmed
    // and written without decimals, "12" rather than "12.0".
    const xbase::Table stk = xbase::Table::open(pasta, QStringLiteral("stkcc1"));
    const xbase::Table linhas = xbase::Table::open(pasta, QStringLiteral("fact02"));
    const int sCodigo = stk.requireColumn(QStringLiteral("codigo")), sCf = stk.requireColumn(QStringLiteral("cf")),
              sValor = stk.requireColumn(QStringLiteral("valor"));
    // The viva column is optional. It is requested last, so that p[0] to p[6] keep their places
    // whether or not it exists, and p[7] is read only when it does.
    const bool comIva = stk.columnIndex(QStringLiteral("viva")) >= 0;
    const int lData = linhas.requireColumn(QStringLiteral("data")), lDescr = linhas.requireColumn(QStringLiteral("descr")),
              lTotal = linhas.requireColumn(QStringLiteral("totallin")), lCodcf = linhas.columnIndex(QStringLiteral("codcf"));
    // The site's client postings of some value are held; the document lines stream past them.
    const xbase::JoinSide postings{stk, {QStringLiteral("id"), QStringLiteral("nr")}, [&](const xbase::Row &row) {
                                       // A posting needs a non-zero valor and the client mark "C"
                                       // in cf, and the document line a non-zero totallin.
                                       // MovimentosClientes applies the same tests, so a change to
                                       // one belongs in the other.
                                       return row.number(sValor) != 0 && xbase::sameText(row, sCf, u"C")
                                              && (obras ? obras->contains(ledgoraTexto(row, sCodigo))
                                                        : obra.isEmpty() || xbase::sameText(row, sCodigo, obra));
                                   }};
    const xbase::JoinSide documentos{linhas, {QStringLiteral("id"), QStringLiteral("nrmov")},
                                     [&](const xbase::Row &row) { return row.number(lTotal) != 0; }};
    QStringList colunas{QStringLiteral("codigo"), QStringLiteral("codcf"), QStringLiteral("doc"), QStringLiteral("nr"),
                        QStringLiteral("op"),     QStringLiteral("vunit"), QStringLiteral("valor")};
    if (comIva)
        colunas << QStringLiteral("viva");
    // The joined values arrive detached from their row, so this repeats for them the number and
    // trimming rules of ledgoraTexto.
    const auto texto = [](const db::Value &v) {
        if (v.type() == db::Value::Type::Double) {
            const double n = v.toDouble();
            return n == double(qint64(n)) ? QString::number(qint64(n)) : QString::number(n, 'g', 15);
        }
        return v.toText().trimmed();
    };
    std::vector<Lancamento> res;
    std::vector<std::pair<std::size_t, QString>> clientes; // result index, client code of the line
    xbase::hashJoin(postings, colunas, documentos, [&](const xbase::Row &linha, const std::vector<db::Value> &p) {
        Lancamento l;
        // The record number is that of the document line, not of the posting. It settles the order
        // within a day and becomes the row's id in ClientesLedgora::Linhas.
        l.recno = linha.recno();
        l.obra = texto(p[0]);
        l.codcf = texto(p[1]);
        l.doc = texto(p[2]);
        l.nr = qint64(p[3].toDouble());
        l.entrada = xbase::movementOf(p[4].toText()) == xbase::Movement::Entry;
        l.vunit = p[5].toDouble();
        l.valor = p[6].toDouble();
        l.viva = comIva ? p[7].toDouble() : 0;
        const int dia = ledgoraDia(linha, lData);
        l.data = dia ? QDate(dia / 10000, dia / 100 % 100, dia % 100) : (linha.isNull(lData) ? QDate() : linha.value(lData).toDate().date());
        l.descr = ledgoraTexto(linha, lDescr);
        // The name is looked up by the document line's own codcf, while l.codcf holds the
        // posting's. The position in res is noted before the element is added, so it points at
        // this posting.
        if (comNomes && lCodcf >= 0)
            clientes.emplace_back(res.size(), ledgoraTexto(linha, lCodcf));
        res.push_back(std::move(l));
        return true;
    });
    // Names are filled in before the sort, because the noted positions hold only while res is in
    // join order. cl01 is not opened when no name is wanted, and a code without a record there
    // leaves the name unset.
    if (comNomes && !clientes.empty()) {
        const xbase::Table cl = xbase::Table::open(pasta, QStringLiteral("cl01"));
        const int cCodigo = cl.requireColumn(QStringLiteral("codigo")), cNome = cl.requireColumn(QStringLiteral("nome1"));
        // The first record of each code names the client.
        std::unordered_map<QString, QString> nomes;
        cl.scan([&](const xbase::Row &row) {
            nomes.try_emplace(ledgoraTexto(row, cCodigo), ledgoraTexto(row, cNome));
            return true;
        });
        for (const auto &[i, codigo] : clientes)
            if (const auto n = nomes.find(codigo); n != nomes.end())
                res[i].nomeCliente = n->second;
    }
    // An invalid date compares lower than a real one, so undated postings come first. Within a day
    // the order is that of the document lines.
    std::stable_sort(res.begin(), res.end(), [](const Lancamento &a, const Lancamento &b) {
        return a.data != b.data ? a.data < b.data : a.recno < b.recno;
    });
    return res;
}

} // namespace

QDate DiaColuna(const xbase::Row &row, int coluna)
{
    // 20240315 splits into 20240315 / 10000 = 2024, 202403 % 100 = 3 and 20240315 % 100 = 15. When
    // the digits give no day, a non-null value is read through the table's own conversion; a null
    // one gives an invalid date.
    const int dia = ledgoraDia(row, coluna);
    if (dia)
        return QDate(dia / 10000, dia / 100 % 100, dia % 100);
    return row.isNull(coluna) ? QDate() : row.value(coluna).toDate().date();
}

std::vector<Movimento> MovimentosClientes(const QString &pasta)
{
    // A lighter relative of ledgoraClientes for callers that need only site, direction, amount and
    // day: it carries four posting columns, covers every site and never opens cl01.
    const xbase::Table stk = xbase::Table::open(pasta, QStringLiteral("stkcc1"));
    const xbase::Table linhas = xbase::Table::open(pasta, QStringLiteral("fact02"));
    const int sCf = stk.requireColumn(QStringLiteral("cf")), sValor = stk.requireColumn(QStringLiteral("valor"));
    const int lData = linhas.requireColumn(QStringLiteral("data")), lTotal = linhas.requireColumn(QStringLiteral("totallin"));
    const xbase::JoinSide postings{stk, {QStringLiteral("id"), QStringLiteral("nr")},
                                   [&](const xbase::Row &row) { return row.number(sValor) != 0 && xbase::sameText(row, sCf, u"C"); }};
    const xbase::JoinSide documentos{linhas, {QStringLiteral("id"), QStringLiteral("nrmov")},
                                     [&](const xbase::Row &row) { return row.number(lTotal) != 0; }};
    std::vector<Movimento> res;
    xbase::hashJoin(postings, {QStringLiteral("codigo"), QStringLiteral("op"), QStringLiteral("vunit"), QStringLiteral("valor")},
                    documentos, [&](const xbase::Row &linha, const std::vector<db::Value> &p) {
                        Movimento m;
                        m.recno = linha.recno();
                        m.obra = p[0].type() == db::Value::Type::Double ? QString::number(p[0].toDouble(), 'g', 15) : p[0].toText().trimmed();
                        m.entrada = xbase::movementOf(p[1].toText()) == xbase::Movement::Entry;
                        // The amount is unit value times valor and carries no sign of its own;
                        // entrada tells the direction.
                        m.montante = p[2].toDouble() * p[3].toDouble();
                        m.data = DiaColuna(linha, lData);
                        res.push_back(std::move(m));
                        return true;
                    });
    std::stable_sort(res.begin(), res.end(),
                     [](const Movimento &a, const Movimento &b) { return a.data != b.data ? a.data < b.data : a.recno < b.recno; });
    return res;
}

std::vector<Lancamento> LancamentosClientes(const QString &pasta, const QString &obra, bool comNomes)
{
    // An empty obra does not mean "no site" here: it brings the postings of all of them.
    return ledgoraClientes(pasta, obra, nullptr, comNomes);
}

std::vector<Lancamento> LancamentosClientes(const QString &pasta, const std::unordered_set<QString> &obras)
{
    // An empty set, unlike an empty code, lets no posting through, since the pointer is set and
    // nothing is found in it.
    return ledgoraClientes(pasta, QString(), &obras, false);
}

std::vector<ResultadosMensais::LinhaCliente> ClientesLedgora::Linhas(const db::Database &, const QString &obra) const
{
    std::vector<ResultadosMensais::LinhaCliente> linhas;
    for (Lancamento &l : LancamentosClientes(m_pasta, obra, true)) {
        const double montante = l.vunit * l.valor;
        // A line with no amount adds nothing to a month, and one without a valid day belongs to
        // none, so both are left out.
        if (montante == 0 || !l.data.isValid())
            continue;
        // Entries count against the site's credits and other movements for them: a vunit of 50
        // with a valor of 2 gives -100 for an entry and 100 otherwise. The tax takes the same
        // sign, so value and tax stay consistent.
        const double sinal = l.entrada ? -1 : 1;
        ResultadosMensais::LinhaCliente x;
        x.id = l.recno;
        x.fatura = l.nr;
        x.tipo = l.doc;
        x.cliente = l.codcf;
        x.nomeCliente = std::move(l.nomeCliente);
        x.obra = std::move(l.obra);
        x.descricao = std::move(l.descr);
        x.data = QDateTime(l.data, QTime(0, 0));
        x.valor = sinal * montante;
        x.iva = sinal * l.viva;
        linhas.push_back(std::move(x));
    }
    return linhas;
}

void RegistaFonte()
{
    // The folder is read when the factory runs, not when it is registered, so a changed setting
    // reaches the next source created without registering again.
    ResultadosMensais::DefineFonteExterna([] { return std::make_unique<ClientesLedgora>(PastaEmpresa()); });
}

TabelaLancamentos TodosLancamentos(const QString &pasta)
{
    const xbase::Table stk = xbase::Table::open(pasta, QStringLiteral("stkcc1"));
    TabelaLancamentos t;
    const int n = int(stk.columns().size());
    for (int c = 0; c < n; ++c)
        t.colunas << stk.column(c).name;
    // A column the table lacks gets a negative index, which a reader of the listing must check
    // before using it. Only data is required, because the order depends on it.
    const auto indice = [&](const char *nome) { return stk.columnIndex(QString::fromLatin1(nome)); };
    t.colCf = indice("cf");
    t.colNr = indice("nr");
    t.colVunit = indice("vunit");
    t.colCodigo = indice("codigo");
    t.colData = indice("data");
    t.colDoc = indice("doc");
    t.colId = indice("id");
    const int colunaData = stk.requireColumn(QStringLiteral("data"));
    const bool dias = stk.column(colunaData).type == 'D';
    std::vector<std::pair<QDateTime, std::size_t>> ordem;
    std::unordered_map<QString, QString> curtos;
    stk.scan([&](const xbase::Row &row) {
        QStringList valores;
        valores.reserve(n);
        for (int c = 0; c < n; ++c) {
            QString v = ledgoraTexto(row, c);
            // Short texts (kinds, flags, small codes) repeat on every row: one shared copy each.
            if (v.size() <= 3 && !v.isEmpty()) {
                // Copies of a QString share one buffer, so assigning the stored text lets this
                // row's own copy go. A long table then holds each short text once instead of once
                // per row.
                const auto [it, novo] = curtos.try_emplace(v, v);
                v = it->second;
            }
            valores << std::move(v);
        }
        QDateTime quando;
        if (dias) {
            // A day as the same moment every time: the order is all that is asked of it.
            if (const int dia = ledgoraDia(row, colunaData))
                quando = QDateTime(QDate(dia / 10000, dia / 100 % 100, dia % 100), QTime(0, 0), Qt::UTC);
        } else if (!row.isNull(colunaData)) {
            quando = row.value(colunaData).toDate();
        }
        // The position is taken before the row is added, so it equals the row's coming index.
        // recnos and linhas grow together and must stay parallel.
        ordem.emplace_back(quando, t.linhas.size());
        t.recnos.push_back(row.recno());
        t.linhas.push_back(std::move(valores));
        return true;
    });
    // By date (undated first), then as stored.
    std::stable_sort(ordem.begin(), ordem.end(), [](const auto &a, const auto &b) {
        if (a.first.isValid() != b.first.isValid())
            return !a.first.isValid();
        return a.first < b.first;
    });
    // Only the pairs of date and index were sorted; the rows are now moved once into that order.
    // The column indexes carry over unchanged, and since the values are given by position, they
    // must follow the order of the struct's fields.
    TabelaLancamentos ordenada{t.colunas, {}, {}, t.colCf, t.colNr, t.colVunit, t.colCodigo, t.colData, t.colDoc, t.colId};
    ordenada.recnos.reserve(ordem.size());
    ordenada.linhas.reserve(ordem.size());
    for (const auto &[data, i] : ordem) {
        ordenada.recnos.push_back(t.recnos[i]);
        ordenada.linhas.push_back(std::move(t.linhas[i]));
    }
    return ordenada;
}

bool ExisteObra(const QString &pasta, const QString &codigo)
{
    const xbase::Table stk01 = xbase::Table::open(pasta, QStringLiteral("stk01"));
    const int c = stk01.requireColumn(QStringLiteral("codigo"));
    bool existe = false;
    stk01.scan([&](const xbase::Row &row) {
        // As typed: only the field's padding is dropped.
        existe = ledgoraTextoBruto(row, c) == codigo;
        // Returning false ends the scan at the match. That is needed for the result as well as for
        // speed, since the next row would overwrite existe.
        return !existe;
    });
    return existe;
}

std::optional<QString> FornecedorComNif(const QString &pasta, const QString &nif)
{
    const xbase::Table fo = xbase::Table::open(pasta, QStringLiteral("fo01"));
    const int cNif = fo.requireColumn(QStringLiteral("nrcont")), cNome = fo.requireColumn(QStringLiteral("nome1"));
    const QString procurado = nif.trimmed();
    std::optional<QString> nome;
    fo.scan([&](const xbase::Row &row) {
        if (xbase::sameText(row, cNif, procurado))
            nome = ledgoraTexto(row, cNome);
        // The first supplier with the number ends the search. A match whose name is blank still
        // returns a value, an empty text, so having a value means the number was found.
        return !nome;
    });
    return nome;
}

qint64 ProximoCodigoFornecedor(const QString &pasta)
{
    const xbase::Table fo = xbase::Table::open(pasta, QStringLiteral("fo01"));
    const int c = fo.requireColumn(QStringLiteral("codigo"));
    // Starting at 0 makes the first code of an empty table 1, and a null code counts as 0. Gaps
    // are not reused: codes 1, 2 and 7 give 8. Nothing is written, so the number is not reserved
    // and a second call gives the same one until a record with it exists.
    qint64 maior = 0;
    fo.scan(
        [&](const xbase::Row &row) {
            maior = std::max(maior, qint64(row.isNull(c) ? 0 : row.value(c).toDouble()));
            return true;
        },
        true);
    return maior + 1;
}

} // namespace PostingsLedgora
