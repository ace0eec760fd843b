#include "costcontrol/data/PostingsLedgora.h"

#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/fs/StoredPath.h"
#include "platform/settings/Settings.h"
#include "platform/xbase/Comparison.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/XbaseError.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <string>
#include <unordered_map>

namespace PostingsLedgora {

namespace {

constexpr int kPastaIndefinida = 6212;
constexpr int kPastaInacessivel = 6213;
constexpr int kLeituraFalhou = 6214;

// A value of the outside tables as text: a whole number without decimals, texts trimmed.
QString ledgoraTexto(const xbase::Row &row, int coluna)
{
    if (coluna < 0 || row.isNull(coluna))
        return {};
    const xbase::Column &c = row.table().column(coluna);
    if (c.isNumeric()) {
        const double n = row.number(coluna);
        return n == double(qint64(n)) ? QString::number(qint64(n)) : QString::number(n, 'g', 15);
    }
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

bool ledgoraNumerico(const xbase::Table &a, int ca, const xbase::Table &b, int cb)
{
    return a.column(ca).isNumeric() || b.column(cb).isNumeric();
}

} // namespace

QString PastaEmpresa()
{
    PastaDadosEmpresa = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDados"));
    return PastaDadosEmpresa.trimmed().isEmpty() ? QString() : fs::localPath(PastaDadosEmpresa.trimmed());
}

std::optional<QString> ProblemaPasta(const QString &pasta)
{
    if (pasta.trimmed().isEmpty())
        return Linguagens2::Traduz(kPastaIndefinida);
    const QFileInfo info(pasta);
    if (!info.isDir() || !info.isReadable() || !QDir(pasta).isReadable())
        return Linguagens2::Traduz(kPastaInacessivel).arg(QDir::toNativeSeparators(pasta));
    return std::nullopt;
}

QString MensagemFalha(const std::exception &erro, const QString &pasta)
{
    const auto *x = dynamic_cast<const xbase::Error *>(&erro);
    const QString detalhe = x ? (x->column().isEmpty() ? x->file() : x->file() + QLatin1Char('.') + x->column())
                              : QString::fromLocal8Bit(erro.what());
    return Linguagens2::Traduz(kLeituraFalhou).arg(QDir::toNativeSeparators(pasta), detalhe);
}

std::vector<Lancamento> LancamentosClientes(const QString &pasta, const QString &obra, bool comNomes)
{
    const xbase::Table stk = xbase::Table::open(pasta, QStringLiteral("stkcc1"));
    const xbase::Table linhas = xbase::Table::open(pasta, QStringLiteral("fact02"));
    const int sId = stk.requireColumn(QStringLiteral("id")), sCodigo = stk.requireColumn(QStringLiteral("codigo")),
              sCodcf = stk.requireColumn(QStringLiteral("codcf")), sCf = stk.requireColumn(QStringLiteral("cf")),
              sDoc = stk.requireColumn(QStringLiteral("doc")), sNr = stk.requireColumn(QStringLiteral("nr")),
              sOp = stk.requireColumn(QStringLiteral("op")), sVunit = stk.requireColumn(QStringLiteral("vunit")),
              sValor = stk.requireColumn(QStringLiteral("valor")), sViva = stk.columnIndex(QStringLiteral("viva"));
    const int lId = linhas.requireColumn(QStringLiteral("id")), lNr = linhas.requireColumn(QStringLiteral("nrmov")),
              lData = linhas.requireColumn(QStringLiteral("data")), lDescr = linhas.requireColumn(QStringLiteral("descr")),
              lTotal = linhas.requireColumn(QStringLiteral("totallin")), lCodcf = linhas.columnIndex(QStringLiteral("codcf"));
    const bool idNumero = ledgoraNumerico(stk, sId, linhas, lId), nrNumero = ledgoraNumerico(stk, sNr, linhas, lNr);

    // The postings kept, by their line's key; the lines then found in one pass over fact02.
    struct Mantido
    {
        Lancamento l;
        std::string chave;
    };
    std::vector<Mantido> mantidos;
    std::unordered_map<std::string, std::vector<std::size_t>> porChave;
    stk.scan([&](const xbase::Row &row) {
        if (row.number(sValor) == 0 || !xbase::sameText(row, sCf, u"C") || (!obra.isEmpty() && !xbase::sameText(row, sCodigo, obra)))
            return true;
        std::string chave;
        if (!xbase::appendCodeKey(row, sId, idNumero, chave) || !xbase::appendCodeKey(row, sNr, nrNumero, chave))
            return true;
        Lancamento l;
        l.recno = row.recno();
        l.obra = ledgoraTexto(row, sCodigo);
        l.codcf = ledgoraTexto(row, sCodcf);
        l.doc = ledgoraTexto(row, sDoc);
        l.nr = qint64(row.number(sNr));
        l.entrada = xbase::movementOf(row, sOp) == xbase::Movement::Entry;
        l.vunit = row.number(sVunit);
        l.valor = row.number(sValor);
        l.viva = sViva >= 0 ? row.number(sViva) : 0;
        porChave[chave].push_back(mantidos.size());
        mantidos.push_back({std::move(l), std::move(chave)});
        return true;
    });
    std::vector<Lancamento> res;
    if (mantidos.empty())
        return res;
    std::vector<std::pair<std::size_t, QString>> clientes; // result index, client code of the line
    linhas.scan([&](const xbase::Row &row) {
        if (row.number(lTotal) == 0)
            return true;
        std::string chave;
        if (!xbase::appendCodeKey(row, lId, idNumero, chave) || !xbase::appendCodeKey(row, lNr, nrNumero, chave))
            return true;
        const auto it = porChave.find(chave);
        if (it == porChave.end())
            return true;
        const db::Value data = row.value(lData);
        const QString descr = ledgoraTexto(row, lDescr);
        for (const std::size_t i : it->second) {
            Lancamento l = mantidos[i].l;
            l.data = data.isNull() ? QDate() : data.toDate().date();
            l.descr = descr;
            if (comNomes && lCodcf >= 0)
                clientes.emplace_back(res.size(), ledgoraTexto(row, lCodcf));
            res.push_back(std::move(l));
        }
        return true;
    });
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
    std::stable_sort(res.begin(), res.end(), [](const Lancamento &a, const Lancamento &b) {
        return a.data != b.data ? a.data < b.data : a.recno < b.recno;
    });
    return res;
}

std::vector<ResultadosMensais::LinhaCliente> ClientesLedgora::Linhas(const db::Database &, const QString &obra) const
{
    std::vector<ResultadosMensais::LinhaCliente> linhas;
    for (Lancamento &l : LancamentosClientes(m_pasta, obra, true)) {
        const double montante = l.vunit * l.valor;
        if (montante == 0 || !l.data.isValid())
            continue;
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
        // An advance is recorded from the posting's own amount, whatever its direction.
        x.montanteDocumento = montante;
        linhas.push_back(std::move(x));
    }
    return linhas;
}

void RegistaFonte()
{
    ResultadosMensais::DefineFonteExterna([] { return std::make_unique<ClientesLedgora>(PastaEmpresa()); });
}

TabelaLancamentos TodosLancamentos(const QString &pasta)
{
    const xbase::Table stk = xbase::Table::open(pasta, QStringLiteral("stkcc1"));
    TabelaLancamentos t;
    const int n = int(stk.columns().size());
    for (int c = 0; c < n; ++c)
        t.colunas << stk.column(c).name;
    const auto indice = [&](const char *nome) { return stk.columnIndex(QString::fromLatin1(nome)); };
    t.colCf = indice("cf");
    t.colNr = indice("nr");
    t.colVunit = indice("vunit");
    t.colCodigo = indice("codigo");
    t.colData = indice("data");
    t.colDoc = indice("doc");
    t.colId = indice("id");
    const int colunaData = stk.requireColumn(QStringLiteral("data"));
    std::vector<std::pair<QDateTime, std::size_t>> ordem;
    stk.scan([&](const xbase::Row &row) {
        QStringList valores;
        valores.reserve(n);
        for (int c = 0; c < n; ++c)
            valores << ledgoraTexto(row, c);
        ordem.emplace_back(row.isNull(colunaData) ? QDateTime() : row.value(colunaData).toDate(), t.linhas.size());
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
        return !nome;
    });
    return nome;
}

qint64 ProximoCodigoFornecedor(const QString &pasta)
{
    const xbase::Table fo = xbase::Table::open(pasta, QStringLiteral("fo01"));
    const int c = fo.requireColumn(QStringLiteral("codigo"));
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
