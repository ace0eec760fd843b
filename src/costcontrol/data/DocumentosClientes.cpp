#include "costcontrol/data/DocumentosClientes.h"

#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "firm/TabelasExternas.h"
#include "platform/db/Database.h"
#include "platform/db/RowWriter.h"
#include "platform/fs/StoredPath.h"
#include "platform/xbase/Comparison.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/XbaseError.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace DocumentosClientes {

namespace {

constexpr int kNaoCriada = 6172;
constexpr int kNaoInteiro = 6173;
constexpr int kNoDocumento = 6174;
constexpr int kSoLeitura = 6175;
constexpr int kBaseNaoGravada = 6123;
constexpr int kNaoAbre = 1002;

constexpr int kBotaoOk = 0;
constexpr int kAviso = 48;

// A document of the outside program that cannot be stored whole, with what the user is told.
struct DocumentoIlegivel
{
    QString causa;
};

// The columns of a source table that say which document a row belongs to.
struct DocumentosColunas
{
    const xbase::Table &tabela;
    int cf;
    int tipodoc;
    int nrmov;
};

// A value that names a document in a message; one that cannot be read is shown as "?".
QString documentosNomeia(const xbase::Row &r, int coluna)
{
    try {
        return r.value(coluna).toText().trimmed();
    } catch (const xbase::Error &) {
        return QStringLiteral("?");
    }
}

// The document's number or client: a whole number that fits the field (32 bits), from a number
// column or from a text trimmed of its blanks. Anything else stops the table's fill, naming the
// document: a document stored without its number or client would be found by no reader.
qint64 documentosInteiro(const DocumentosColunas &c, const xbase::Row &r, int coluna)
{
    std::optional<qint64> inteiro;
    if (!r.isNull(coluna)) {
        constexpr double menor = std::numeric_limits<qint32>::min();
        constexpr double maior = std::numeric_limits<qint32>::max();
        if (c.tabela.column(coluna).isNumeric()) {
            const double v = r.number(coluna);
            if (std::isfinite(v) && v == std::floor(v) && v >= menor && v <= maior)
                inteiro = qint64(v);
        } else {
            // Digits and signs read alike in every code page of the outside tables.
            const QByteArrayView texto = r.trimmedBytes(coluna);
            const char *fim = texto.data() + texto.size();
            qint64 v = 0;
            const bool mais = texto.size() > 1 && texto[0] == '+' && texto[1] != '-';
            const char *inicio = mais ? texto.data() + 1 : texto.data();
            if (!texto.isEmpty() && std::from_chars(inicio, fim, v).ptr == fim && v >= menor && v <= maior)
                inteiro = v;
        }
    }
    if (!inteiro)
        throw DocumentoIlegivel{Linguagens2::Traduz(kNaoInteiro)
                                    .arg(documentosNomeia(r, c.tipodoc), documentosNomeia(r, c.nrmov), c.tabela.fileName(),
                                         QString::number(r.recno()), c.tabela.column(coluna).name.toLower(),
                                         documentosNomeia(r, coluna))};
    return *inteiro;
}

// The dates of a source, each read once and kept in the form a date is stored in: a table of a
// few years holds a few thousand days, and reading and writing one day builds it in local time.
class DocumentosDatas
{
public:
    db::Value valor(const xbase::Row &r, int coluna)
    {
        if (r.isNull(coluna))
            return {};
        const QByteArrayView guardada = r.bytes(coluna);
        const QByteArray chave(guardada.data(), guardada.size());
        auto it = m_lidas.constFind(chave);
        if (it == m_lidas.cend()) {
            const db::Value lida = r.value(coluna);
            it = m_lidas.insert(chave, lida.isNull() ? lida : db::Value(db::Value::dateToText(lida.toDate())));
        }
        return it.value();
    }

private:
    QHash<QByteArray, db::Value> m_lidas;
};

db::Value documentosTextoAparado(const xbase::Row &r, int coluna)
{
    const db::Value v = r.value(coluna);
    return v.isNull() ? v : db::Value(v.toText().trimmed());
}

std::optional<double> documentosNumero(const xbase::Row &r, int coluna)
{
    if (r.isNull(coluna))
        return std::nullopt;
    return r.number(coluna);
}

db::Value documentosMontante(std::optional<double> v, bool negado)
{
    if (!v)
        return {};
    return negado && *v != 0 ? -*v : *v;
}

// Visits the source's client documents in file order. A value of one that cannot be read stops
// the walk naming the document.
template <class Visita>
void documentosPercorre(const DocumentosColunas &c, Visita visita)
{
    c.tabela.scan([&](const xbase::Row &r) {
        try {
            if (xbase::sameText(r, c.cf, u"C"))
                visita(r);
        } catch (const xbase::Error &e) {
            throw DocumentoIlegivel{Linguagens2::Traduz(kNoDocumento)
                                        .arg(TabelasExternas::DescreveErro(e), documentosNomeia(r, c.tipodoc),
                                             documentosNomeia(r, c.nrmov), QString::number(r.recno()))};
        }
        return true;
    });
}

bool documentosTipoEm(const db::Value &tipo, std::initializer_list<const char16_t *> tipos)
{
    const QString t = tipo.toText();
    for (const char16_t *negado : tipos)
        if (t == QStringView(negado))
            return true;
    return false;
}

// The lines of client documents (fact02). Credit notes, returns and the "CF" documents take
// away from what a work billed, so their amounts are stored negated.
void documentosImportaLinhas(db::Database &base, const xbase::Table &origem)
{
    const DocumentosColunas c{origem, origem.requireColumn(QStringLiteral("cf")), origem.requireColumn(QStringLiteral("tipodoc")),
                              origem.requireColumn(QStringLiteral("nrmov"))};
    const int data = origem.requireColumn(QStringLiteral("data"));
    const int codcf = origem.requireColumn(QStringLiteral("codcf"));
    const int descr = origem.requireColumn(QStringLiteral("Descr"));
    const int codstk = origem.requireColumn(QStringLiteral("codstk"));
    const int totallin = origem.requireColumn(QStringLiteral("totallin"));
    const int valiva = origem.requireColumn(QStringLiteral("valiva"));

    db::RowWriter escrita(base, QStringLiteral("ListaFornecimentosClientes"),
                          {QStringLiteral("nfornecimento"), QStringLiteral("data"), QStringLiteral("cliente"),
                           QStringLiteral("descricao"), QStringLiteral("obra"), QStringLiteral("tipodocumento"),
                           QStringLiteral("valorsemiva"), QStringLiteral("valoriva"), QStringLiteral("valortotal")});
    db::Params v(9);
    DocumentosDatas datas;
    documentosPercorre(c, [&](const xbase::Row &r) {
        v[0] = documentosInteiro(c, r, c.nrmov);
        v[1] = datas.valor(r, data);
        v[2] = documentosInteiro(c, r, codcf);
        v[3] = documentosTextoAparado(r, descr);
        v[4] = documentosTextoAparado(r, codstk);
        v[5] = documentosTextoAparado(r, c.tipodoc);
        const bool negado = documentosTipoEm(v[5], {u"CF", u"DM", u"NC"});
        const std::optional<double> semIva = documentosNumero(r, totallin);
        const std::optional<double> iva = documentosNumero(r, valiva);
        v[6] = documentosMontante(semIva, negado);
        v[7] = documentosMontante(iva, negado);
        v[8] = semIva && iva ? documentosMontante(*semIva + *iva, negado) : db::Value();
        escrita.insert(v);
    });
}

// The headers of client documents (fact01). Only "CF" documents are stored negated here.
void documentosImportaCabecalhos(db::Database &base, const xbase::Table &origem)
{
    const DocumentosColunas c{origem, origem.requireColumn(QStringLiteral("CF")), origem.requireColumn(QStringLiteral("tipodoc")),
                              origem.requireColumn(QStringLiteral("nrmov"))};
    const int vnr = origem.requireColumn(QStringLiteral("vnr"));
    const int codcf = origem.requireColumn(QStringLiteral("codcf"));
    const int nome1 = origem.requireColumn(QStringLiteral("nome1"));
    const int data = origem.requireColumn(QStringLiteral("data"));
    const int totiliq = origem.requireColumn(QStringLiteral("totiliq"));
    const int totiva = origem.requireColumn(QStringLiteral("totiva"));
    const int total = origem.requireColumn(QStringLiteral("total"));
    const int datav = origem.requireColumn(QStringLiteral("datav"));
    const int anula = origem.requireColumn(QStringLiteral("anula"));

    db::RowWriter escrita(base, QStringLiteral("FaturasClientes"),
                          {QStringLiteral("tipo"), QStringLiteral("nfatura"), QStringLiteral("refcliente"),
                           QStringLiteral("cliente"), QStringLiteral("nomecliente"), QStringLiteral("data"),
                           QStringLiteral("valorsemiva"), QStringLiteral("iva"), QStringLiteral("valortotal"),
                           QStringLiteral("datapagamento"), QStringLiteral("conferida"), QStringLiteral("responsavel"),
                           QStringLiteral("anulada"), QStringLiteral("pago")});
    db::Params v(14);
    // Not checked, by nobody, not paid: the checks and payments are the firm's own.
    v[10] = QStringLiteral(" ");
    v[11] = QStringLiteral(" ");
    v[13] = false;
    DocumentosDatas datas;
    documentosPercorre(c, [&](const xbase::Row &r) {
        v[0] = documentosTextoAparado(r, c.tipodoc);
        v[1] = documentosInteiro(c, r, c.nrmov);
        v[2] = documentosTextoAparado(r, vnr);
        v[3] = documentosInteiro(c, r, codcf);
        v[4] = documentosTextoAparado(r, nome1);
        v[5] = datas.valor(r, data);
        const bool negado = documentosTipoEm(v[0], {u"CF"});
        v[6] = documentosMontante(documentosNumero(r, totiliq), negado);
        v[7] = documentosMontante(documentosNumero(r, totiva), negado);
        v[8] = documentosMontante(documentosNumero(r, total), negado);
        v[9] = datas.valor(r, datav);
        const db::Value anulada = r.value(anula);
        v[12] = anulada.isNull() ? anulada : db::Value(anulada.toBool());
        escrita.insert(v);
    });
}

struct Importacao
{
    const char *tabela;
    const char *origem;
    void (*preenche)(db::Database &, const xbase::Table &);
};

// The lines first, as the works list reads them through their documents.
const Importacao documentosImportacoes[] = {
    {"ListaFornecimentosClientes", "fact02", &documentosImportaLinhas},
    {"FaturasClientes", "fact01", &documentosImportaCabecalhos},
};

void documentosMensagem(const QString &texto, int botoes)
{
    MsgBoxCentrada::MostraMensagem(texto, botoes);
}

// One table made and filled whole, or left missing with the reason told.
bool documentosCriaEPreenche(db::Database &base, const Importacao &i, const QString &pastaEmpresa)
{
    const QString tabela = QString::fromLatin1(i.tabela);
    QString causa;
    try {
        const xbase::Table origem = xbase::Table::open(pastaEmpresa, QString::fromLatin1(i.origem));
        // The secondary indexes are built once the rows are in, in one sort each, rather than
        // row by row; all in the one transaction.
        db::TableDef def = EsquemaControloCustos::TabelaActual(tabela);
        std::vector<db::IndexDef> indices;
        std::erase_if(def.indexes, [&](const db::IndexDef &x) {
            if (x.primary)
                return false;
            indices.push_back(x);
            return true;
        });
        db::Transaction t(base);
        base.createTable(def);
        i.preenche(base, origem);
        for (const db::IndexDef &x : indices)
            base.createIndex(def.name, x);
        t.commit();
    } catch (const DocumentoIlegivel &e) {
        causa = e.causa;
    } catch (const xbase::Error &e) {
        causa = TabelasExternas::DescreveErro(e);
    } catch (const db::DbError &e) {
        qWarning() << "The client documents could not be written:" << e.text() << e.detail();
        causa = Linguagens2::Traduz(kBaseNaoGravada).arg(QFileInfo(base.path()).fileName());
    }
    if (!causa.isEmpty()) {
        qWarning() << "The table" << tabela << "was not made:" << causa;
        documentosMensagem(Linguagens2::Traduz(kNaoCriada).arg(tabela, causa), kAviso);
        return false;
    }
    documentosMensagem(Linguagens2::Traduz(0, EsquemaControloCustos::LinhaTabela(tabela).mensagem), kBotaoOk);
    return true;
}

} // namespace

Resultado CriaEImporta(const QString &pastaControlo, const QString &pastaEmpresa)
{
    Resultado resultado;
    if (pastaEmpresa.trimmed().isEmpty() || !QFileInfo(fs::localPath(pastaEmpresa)).isDir())
        return resultado;
    const QString caminho = BaseControlo::CaminhoFicheiro(pastaControlo);
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile())
        return resultado;

    db::Database base;
    try {
        base = db::Database::open(caminho, fs::isWritableFile(caminho) ? db::Database::Mode::ReadWrite
                                                                        : db::Database::Mode::ReadOnly);
        for (const Importacao &i : documentosImportacoes)
            if (!base.hasTable(QString::fromLatin1(i.tabela)))
                resultado.emFalta << QString::fromLatin1(i.tabela);
    } catch (const db::DbError &e) {
        qWarning() << "The cost-control database could not be opened:" << e.text();
        documentosMensagem(Linguagens2::Traduz(kNaoAbre) + QStringLiteral(":\n") + QDir::toNativeSeparators(caminho), kAviso);
        return resultado;
    }
    if (resultado.emFalta.isEmpty())
        return resultado;
    if (base.isReadOnly()) {
        documentosMensagem(Linguagens2::Traduz(kSoLeitura).arg(QFileInfo(caminho).fileName(), resultado.emFalta.join(QStringLiteral(", "))),
                           kAviso);
        return resultado;
    }

    const QStringList emFalta = resultado.emFalta;
    resultado.emFalta.clear();
    for (const Importacao &i : documentosImportacoes) {
        const QString tabela = QString::fromLatin1(i.tabela);
        if (!emFalta.contains(tabela))
            continue;
        if (documentosCriaEPreenche(base, i, pastaEmpresa))
            resultado.criadas << tabela;
        else
            resultado.emFalta << tabela;
    }
    return resultado;
}

} // namespace DocumentosClientes
