/*
 * Lists the VAT rates of TaxasIVA in a grid where a rate or a description is typed in place and
 * stored cell by cell. Carrega fills the grid and, beside it, m_lidas, which keeps by record ID
 * the values as the database gave them. GravaCelula hands the old value to the save together with
 * the new one, so a record changed elsewhere is noticed, not overwritten. A row therefore has to
 * enter the grid and m_lidas together, as Carrega and NovaLinha_Click do.
 */
#include "commercial/suppliers/frmFIVA.h"

#include "commercial/PreparacaoComercial.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "costcontrol/AvisosControlo.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"

namespace {

constexpr int kIvaNaoNumero = 6705;

JanelaListaComercial::Registo ivaRegisto()
{
    JanelaListaComercial::Registo r;
    r.caption = Linguagens2::Traduz(9316);
    r.chaveAltura = QStringLiteral("HFTaxasIVA");
    r.chaveLargura = QStringLiteral("WFTaxasIVA");
    r.cabecalhos = {Linguagens2::Traduz(8154), Linguagens2::Traduz(9317), Linguagens2::Traduz(3021), QString()};
    // Shares of the grid's width: none for the ID, 30% for the rate and 70% for the description.
    r.larguras = {0, 0.30, 0.70, 0};
    r.procuraPrimeira = frmFIVA::colDescricao;
    r.procuraUltima = 0;
    return r;
}

} // namespace

frmFIVA::frmFIVA(QWidget *parent)
    : JanelaListaComercial(QStringLiteral("frmFIVA"), ivaRegisto(), parent)
{
    NovaLinha = CommandB::Novo(Linguagens2::Traduz(9318), "NovaLinha", this);
    connect(NovaLinha, &CommandB::Click, this, [this](int) { NovaLinha_Click(); });
    PrimeiraColunaEditavel = colTaxa;
    UltimaColunaEditavel = colDescricao;
    ComprimentoMaximo = {0, 50, 50};
    GravaApenasLinhaEdicao = true;
    DispoeBotoes({NovaLinha});
}

bool frmFIVA::Form_Load()
{
    if (!PreparacaoComercial::Garante())
        return false;
    AbreLista();
    return true;
}

void frmFIVA::Carrega(const QString &)
{
    CargaGrelha carga(*MSFG);
    MSFG->setRows(1);
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT ID, taxa, descricao FROM TaxasIVA ORDER BY taxa, ID"));
        m_lidas.clear();
        for (; !rs.eof(); rs.moveNext()) {
            AcrescentaLinha(rs.value(0).toLong(),
                            {rs.value(1).isNull() ? QString() : FuncoesPublicas::FormataQuantidade(rs.value(1).toDouble(), 6),
                             rs.value(2).toText()});
            // The raw values, not the formatted text: a rate rounded for display would not match
            // its own record at the next save.
            m_lidas.insert(rs.value(0).toLong(), {rs.value(1), rs.value(2)});
        }
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
}

void frmFIVA::NovaLinha_Click()
{
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO TaxasIVA (taxa, descricao) VALUES (?, ?)"), {0.0, QString()});
        // What the INSERT has just stored, so the first edit of the new row compares against 0 and
        // an empty text, although the grid shows both cells blank.
        m_lidas.insert(base.lastInsertId(), {0.0, QString()});
        AcrescentaLinha(base.lastInsertId(), {QString(), QString()});
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
}

bool frmFIVA::GravaCelula(int linha, int coluna, const QString &texto)
{
    if (linha < 1 || linha >= MSFG->Rows() || (coluna != colTaxa && coluna != colDescricao))
        return false;
    db::Value valor = texto;
    QString campo = QStringLiteral("descricao");
    if (coluna == colTaxa) {
        // The rate is stored as a number, so a text that LeNumero cannot read is refused before
        // the database is opened.
        const std::optional<double> taxa = FuncoesPublicas::LeNumero(texto.trimmed());
        if (!taxa) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kIvaNaoNumero).arg(texto), MsgBoxCentrada::Aviso);
            return false;
        }
        valor = *taxa;
        campo = QStringLiteral("taxa");
    }
    const qint64 id = MSFG->RowData(linha);
    auto &lida = m_lidas[id];
    // A reference into m_lidas, so the assignment after the save updates the kept copy. Carrega
    // clears m_lidas, so nothing may use it after the reload below.
    db::Value &lido = coluna == colTaxa ? lida.first : lida.second;
    db::LoadedRecord registo = db::LoadedRecord::fromRead(QStringLiteral("TaxasIVA"), QStringLiteral("ID"), id, {{campo, lido}});
    registo.set(campo, valor);
    db::SaveResult gravado;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        gravado = registo.save(base);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        return false;
    }
    if (!MensagemGravacao::Avisa(gravado, {{campo, MSFG->TextMatrix(0, coluna), {}}})) {
        // Changed or deleted meanwhile: the list shows the rates as they are stored.
        Carrega(QString());
        return false;
    }
    // Only after a successful save: once 6 has become 23, the next edit of this cell must compare
    // against 23.
    lido = valor;
    return JanelaGrelha::GravaCelula(linha, coluna, texto);
}
