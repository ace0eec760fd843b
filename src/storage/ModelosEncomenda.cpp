/*
 * Builds the default clause texts for supplies and subcontracts, and reads and writes the Layout
 * row that replaces them in a database. One list pairs column names with members of Modelos, and
 * reads, inserts, updates and compared saves all loop over it; writes skip the columns that the
 * given table definition lacks. The row used is the one with the lowest ID, looked up afresh by
 * each operation. An editor calls LerLidos first and hands its result back to GravarLidos, which
 * uses the ID and the old texts to notice changes made in between.
 */
#include "storage/ModelosEncomenda.h"

#include "common/Linguagens2.h"
#include "platform/db/Recordset.h"
#include "storage/EsquemaFicheiros.h"

#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace ModelosEncomenda {

namespace {

// The entries of the default texts, one line of a text each. An entry cannot hold ";", so a line
// with one is two entries, joined here as the line was written.
enum : int {
    kAberturaFornecimento = 17800,
    kAberturaSubempreitada = 17801,
    kValorFornecimento = 17802,
    kValorSubempreitada = 17803,
    kPrazoFornecimento = 17804,
    kPrazoInicio = 17805,
    kPrazoConclusao = 17806,
    kPrazoPlaneamento = 17807,
    kPagamentoFornecimento = 17808,
    kCondicaoMedicao = 17809,
    kCondicaoAuto = 17810,
    kCondicaoPagamento = 17811,
    kCondicaoTrabalhosMais = 17812,
    kObservacaoFornecimento = 17813,
    kObservacaoDocumentos = 17814,
    kDocumentoProdutos = 17815,
    kRescisaoFornecimento = 17816,
    kObservacaoSubempreitada = 17817,
    kSubempreiteiroDocumentos = 17818,
    kDocumentoAlvara = 17819,
    kDocumentoSeguro = 17820,
    kDocumentoFolhaFerias = 17821,
    kDocumentoSituacao = 17822,
    kDocumentoIdentificacao = 17823,
    kDocumentoResidencia = 17824,
    kDocumentoAptidao = 17825,
    kDocumentoEpi = 17826,
    kSubempreiteiroPlanos = 17827,
    kSubempreiteiroSuspensao = 17828,
    kRescisaoSubempreitada = 17829,
    kPenalizacaoSubempreitada = 17830,
    kPagamentoControlo = 17831,
    // The three Firma entries are filled with the firm's name through arg, so their texts need a
    // %1 for it to appear.
    kRescisaoFornecimentoFirma = 17832,
    kRescisaoSubempreitadaFirma = 17833,
    kPenalizacaoFirma = 17834,
};

QString modelosTexto(int entrada)
{
    return Linguagens2::Traduz(entrada);
}

QString modelosLinhas(const QStringList &linhas)
{
    return linhas.join(QStringLiteral("\r\n"));
}

// A document the subcontractor hands in, indented under the remarks' line that asks for them; a
// second entry is the rest of the same line.
QString modelosDocumento(int entrada, int resto = 0)
{
    QString linha = QStringLiteral("     - ") + modelosTexto(entrada);
    // Zero means no second entry. With one, the line reads "     - first; second".
    if (resto)
        linha += QStringLiteral("; ") + modelosTexto(resto);
    return linha;
}

QString modelosDocumentoProdutos()
{
    // Not indented, unlike modelosDocumento's lines, and shared by the remarks of supplies and
    // subcontracts.
    return QStringLiteral("- ") + modelosTexto(kDocumentoProdutos);
}

// A supply's remarks, ending with the clause that says who may terminate the contract.
QString modelosObservacoesFornecimento(const QString &rescisao)
{
    return modelosLinhas({modelosTexto(kObservacaoFornecimento), modelosTexto(kObservacaoDocumentos), modelosDocumentoProdutos(),
                          rescisao});
}

// A subcontract's remarks, ending with the clauses that say who may terminate it and fine its
// delays.
QString modelosObservacoesSubempreitada(const QString &rescisao, const QString &penalizacao)
{
    return modelosLinhas({modelosTexto(kObservacaoSubempreitada), modelosTexto(kSubempreiteiroDocumentos),
                          modelosDocumento(kDocumentoAlvara), modelosDocumento(kDocumentoSeguro),
                          modelosDocumento(kDocumentoFolhaFerias), modelosDocumento(kDocumentoSituacao),
                          modelosDocumento(kDocumentoIdentificacao, kDocumentoResidencia),
                          modelosDocumento(kDocumentoAptidao, kDocumentoEpi), modelosDocumentoProdutos(),
                          modelosTexto(kSubempreiteiroPlanos), modelosTexto(kSubempreiteiroSuspensao), rescisao, penalizacao});
}

// The fields in the table's order, each with its text.
std::array<std::pair<const char *, QString Modelos::*>, 10> modelosCampos()
{
    // A text added to Modelos must be listed here too, or it is neither read nor written. The
    // names go into the SQL text as they stand, so they must remain fixed column names.
    return {{{"text1_1", &Modelos::text1_1}, {"text3_1", &Modelos::text3_1}, {"text5_1", &Modelos::text5_1},
             {"text6_1", &Modelos::text6_1}, {"text7_1", &Modelos::text7_1}, {"text1_2", &Modelos::text1_2},
             {"text3_2", &Modelos::text3_2}, {"text5_2", &Modelos::text5_2}, {"text6_2", &Modelos::text6_2},
             {"text7_2", &Modelos::text7_2}}};
}

std::optional<qint64> modelosPrimeiraLinha(db::Database &b)
{
    // MIN over an empty table still returns a value, Null, which becomes nullopt here. The table
    // itself must exist, so callers test modelosTemTabela first or create it.
    const db::Value id = b.scalar(QStringLiteral("SELECT MIN(ID) FROM Layout"));
    if (id.isNull())
        return std::nullopt;
    return id.toLong();
}

void modelosInsere(db::Database &b, const db::TableDef &tabela, const Modelos &m)
{
    QStringList campos, marcas;
    db::Params valores;
    for (const auto &[campo, membro] : modelosCampos()) {
        // A column that the definition lacks is left out of all three lists at once, so names,
        // marks and values stay matched: two columns left give (text5_1, text6_1) and (?, ?).
        if (!tabela.field(QString::fromLatin1(campo)))
            continue;
        campos << QString::fromLatin1(campo);
        marcas << QStringLiteral("?");
        valores.push_back(m.*membro);
    }
    b.execute(db::NewRecord{}, QStringLiteral("INSERT INTO Layout (%1) VALUES (%2)").arg(campos.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
              valores);
}

bool modelosTemTabela(db::Database &b)
{
    return !b.findTable(QStringLiteral("Layout")).isEmpty();
}

} // namespace

Modelos PorOmissao()
{
    Modelos m;
    m.text1_1 = modelosTexto(kAberturaFornecimento);
    m.text1_2 = modelosTexto(kAberturaSubempreitada);
    m.text3_1 = modelosTexto(kValorFornecimento);
    m.text3_2 = modelosTexto(kValorSubempreitada);
    m.text5_1 = modelosTexto(kPrazoFornecimento);
    m.text5_2 = modelosLinhas({modelosTexto(kPrazoInicio), modelosTexto(kPrazoConclusao), modelosTexto(kPrazoPlaneamento)});
    m.text6_1 = modelosTexto(kPagamentoFornecimento);
    m.text6_2 = modelosLinhas({modelosTexto(kCondicaoMedicao), modelosTexto(kCondicaoAuto), modelosTexto(kCondicaoPagamento),
                               modelosTexto(kCondicaoTrabalhosMais)});
    m.text7_1 = modelosObservacoesFornecimento(modelosTexto(kRescisaoFornecimento));
    m.text7_2 = modelosObservacoesSubempreitada(modelosTexto(kRescisaoSubempreitada), modelosTexto(kPenalizacaoSubempreitada));
    return m;
}

Modelos PorOmissaoControlo(const QString &empresa)
{
    // Starts from the general defaults and changes only what differs: three texts are emptied and
    // three replaced, while text1_2, text5_1, text5_2 and text6_2 stay as they were.
    Modelos m = PorOmissao();
    m.text1_1.clear();
    m.text3_1.clear();
    m.text3_2.clear();
    m.text6_1 = modelosTexto(kPagamentoControlo);
    m.text7_1 = modelosObservacoesFornecimento(modelosTexto(kRescisaoFornecimentoFirma).arg(empresa));
    m.text7_2 = modelosObservacoesSubempreitada(modelosTexto(kRescisaoSubempreitadaFirma).arg(empresa),
                                                modelosTexto(kPenalizacaoFirma).arg(empresa));
    return m;
}

bool Completar(db::Database &baseDados)
{
    return Completar(baseDados, EsquemaFicheiros::TabelaLayout(), PorOmissao());
}

bool Completar(db::Database &base, const db::TableDef &tabela, const Modelos &omissao)
{
    if (!base.isOpen() || base.isReadOnly())
        return false;
    const bool temTabela = modelosTemTabela(base);
    // A file that already has its row returns here, before any transaction is opened. temTabela
    // must be tested first because the lookup selects from the table.
    if (temTabela && modelosPrimeiraLinha(base))
        return false;
    // Table and row share one transaction, so a failed insert does not leave a new table without
    // its row.
    db::Transaction t(base);
    if (!temTabela)
        base.createTable(tabela);
    modelosInsere(base, tabela, omissao);
    t.commit();
    return true;
}

Modelos Ler(db::Database &baseDados)
{
    return Ler(baseDados, PorOmissao());
}

Modelos Ler(db::Database &base, const Modelos &omissao)
{
    if (!base.isOpen() || !modelosTemTabela(base))
        return omissao;
    const std::optional<qint64> id = modelosPrimeiraLinha(base);
    if (!id)
        return omissao;
    // Selects every column instead of naming the ten, since a file may lack some and naming a
    // missing one would fail the query.
    db::Recordset linha = base.openRecordset(QStringLiteral("SELECT * FROM Layout WHERE ID = ?"), {db::Value(*id)});
    Modelos m;
    for (const auto &[campo, membro] : modelosCampos()) {
        const QString nome = QString::fromLatin1(campo);
        // A missing column gives an empty text, not the default: omissao is used only when there
        // is no row at all.
        m.*membro = linha.fieldIndex(nome) < 0 ? QString() : linha.value(nome).toText();
    }
    return m;
}

void Gravar(db::Database &baseDados, const Modelos &modelos)
{
    Gravar(baseDados, EsquemaFicheiros::TabelaLayout(), modelos);
}

void Gravar(db::Database &base, const db::TableDef &tabela, const Modelos &modelos)
{
    db::Transaction t(base);
    if (!modelosTemTabela(base))
        base.createTable(tabela);
    const std::optional<qint64> id = modelosPrimeiraLinha(base);
    if (!id) {
        modelosInsere(base, tabela, modelos);
    } else {
        // Every listed text is overwritten whatever the row holds now; GravarLidos is the one that
        // compares first.
        QStringList atribuicoes;
        db::Params valores;
        for (const auto &[campo, membro] : modelosCampos()) {
            if (!tabela.field(QString::fromLatin1(campo)))
                continue;
            atribuicoes << QString::fromLatin1(campo) + QStringLiteral(" = ?");
            valores.push_back(modelos.*membro);
        }
        // The ID goes in last because the mark in WHERE follows those of SET.
        valores.push_back(db::Value(*id));
        base.execute(db::Replacement::batch("the order layouts as given"), QStringLiteral("UPDATE Layout SET %1 WHERE ID = ?").arg(atribuicoes.join(QStringLiteral(", "))), valores);
    }
    t.commit();
}

Lidos LerLidos(db::Database &base, const Modelos &omissao)
{
    if (!base.isOpen() || !modelosTemTabela(base))
        return {std::nullopt, omissao};
    // The ID is looked up here and again inside Ler; one read transaction keeps both on the same
    // row, so the texts belong to the ID returned.
    db::ReadTransaction leitura(base);
    return {modelosPrimeiraLinha(base), Ler(base, omissao)};
}

db::SaveResult GravarLidos(db::Database &base, const db::TableDef &tabela, const Lidos &lidos, const Modelos &modelos)
{
    db::Transaction t(base);
    if (!modelosTemTabela(base))
        base.createTable(tabela);
    const std::optional<qint64> id = modelosPrimeiraLinha(base);
    db::SaveResult resultado;
    // Also true when another row is now the lowest: an editor that read ID 3 gets Gone both from
    // an empty table and from one whose first ID is 4. An editor that read no row skips this test.
    if (lidos.id && id != lidos.id) {
        // The row read is gone: never made again by a save of what was read from it.
        resultado.outcome = db::SaveResult::Outcome::Gone;
        // Leaves without a commit, so a table created just above is not kept either.
        return resultado;
    }
    // Reached only when the editor read no row and there is still none, so there is nothing to
    // compare with.
    if (!id) {
        modelosInsere(base, tabela, modelos);
        t.commit();
        return resultado;
    }
    std::vector<std::pair<QString, db::Value>> lidosCampos, novos;
    for (const auto &[campo, membro] : modelosCampos())
        if (tabela.field(QString::fromLatin1(campo))) {
            // The old texts come from the editor's reading, not from a fresh one, or a change made
            // meanwhile would pass unnoticed. If no row was read they are the defaults, and these
            // are compared with the row that someone else has since added.
            lidosCampos.emplace_back(QString::fromLatin1(campo), db::Value(lidos.modelos.*membro));
            novos.emplace_back(QString::fromLatin1(campo), db::Value(modelos.*membro));
        }
    db::LoadedRecord registo = db::LoadedRecord::fromRead(QStringLiteral("Layout"), QStringLiteral("ID"), db::Value(*id), lidosCampos);
    // The new texts are set over the old ones, leaving the record with both for its save.
    for (const auto &[campo, valor] : novos)
        registo.set(campo, valor);
    resultado = registo.save(base);
    // Any other outcome goes back to the caller with the transaction uncommitted.
    if (resultado.saved())
        t.commit();
    return resultado;
}

} // namespace ModelosEncomenda
