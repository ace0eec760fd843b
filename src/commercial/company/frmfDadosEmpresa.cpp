/*
 * Lets the firm's named data items be edited in a grid, one value per row. Carrega reads the items
 * into the rows and keeps a copy of each in m_itens under its ID, which is also the row's data.
 * GravaCelula passes that copy with the new text to DadosEmpresa::Grava, so the copy has to follow
 * what is stored; when nothing was saved, the stored value is read back into the cell.
 */
#include "commercial/company/frmfDadosEmpresa.h"

#include "commercial/PreparacaoComercial.h"
#include "commercial/data/DadosEmpresa.h"
#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "costcontrol/AvisosControlo.h"
#include "platform/ui/FlexGrid.h"

#include <QDebug>

namespace {

constexpr int kEmpresaNaoGravado = 6722;

JanelaListaComercial::Registo empresaRegisto()
{
    JanelaListaComercial::Registo r;
    r.caption = Linguagens2::Traduz(7157);
    r.chaveAltura = QStringLiteral("HFDadosEmpresa");
    r.chaveLargura = QStringLiteral("WFDadosEmpresa");
    r.cabecalhos = {Linguagens2::Traduz(8154), Linguagens2::Traduz(9294), Linguagens2::Traduz(544)};
    r.larguras = {0, 0.4, 0.6};
    r.alturaCabecalho = 1000;
    r.procuraPrimeira = frmfDadosEmpresa::colValor;
    r.procuraUltima = 0;
    return r;
}

} // namespace

frmfDadosEmpresa::frmfDadosEmpresa(QWidget *parent)
    : JanelaListaComercial(QStringLiteral("frmfDadosEmpresa"), empresaRegisto(), parent)
{
    PrimeiraColunaEditavel = colValor;
    UltimaColunaEditavel = colValor;
    // Indexed by column: colValor, 2, takes at most 150 characters.
    ComprimentoMaximo = {0, 0, 150};
    GravaApenasLinhaEdicao = true;
    DispoeBotoes({});
}

bool frmfDadosEmpresa::Form_Load()
{
    if (!PreparacaoComercial::Garante())
        return false;
    AbreLista();
    return true;
}

void frmfDadosEmpresa::Carrega(const QString &)
{
    CargaGrelha carga(*MSFG);
    MSFG->setRows(1);
    try {
        m_itens.clear();
        for (const DadosEmpresa::Item &item : DadosEmpresa::Le(PastaControlo)) {
            AcrescentaLinha(item.id, {item.nome, item.valor});
            m_itens.insert(item.id, item);
        }
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
}

bool frmfDadosEmpresa::GravaCelula(int linha, int coluna, const QString &texto)
{
    // Refuses the heading row, a row past the end, a column other than the value and a row without
    // a positive ID.
    if (linha < 1 || linha >= MSFG->Rows() || coluna != colValor || MSFG->RowData(linha) <= 0)
        return false;
    const qint64 id = MSFG->RowData(linha);
    // The cell shows what is stored, whatever the box held.
    const auto mostraGuardado = [&] {
        try {
            for (const DadosEmpresa::Item &item : DadosEmpresa::Le(PastaControlo))
                if (item.id == id) {
                    MSFG->setTextMatrix(linha, colValor, item.valor);
                    // The copy is refreshed with the cell, so the next attempt compares with the
                    // value now shown. If the item is gone or the read fails, both stay as they
                    // were.
                    m_itens.insert(item.id, item);
                }
        } catch (const std::exception &) {
        }
    };
    try {
        const db::SaveResult r = DadosEmpresa::Grava(PastaControlo, m_itens.value(id), texto);
        if (!MensagemGravacao::Avisa(r, {{QStringLiteral("valor"), MSFG->TextMatrix(linha, colDado), {}}})) {
            mostraGuardado();
            return false;
        }
        // After a save of B over A the copy has to say B; left at A, a later change to C would be
        // compared with a value no longer stored.
        DadosEmpresa::Item &lido = m_itens[id];
        lido.valor = texto;
        lido.guardado = texto;
    } catch (const std::exception &e) {
        qWarning() << "The company data item" << id << "was not saved:" << e.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEmpresaNaoGravado), MsgBoxCentrada::Aviso);
        mostraGuardado();
        return false;
    }
    // The grid's own handling comes last, once the value is stored; the false returns above skip
    // it.
    return JanelaGrelha::GravaCelula(linha, coluna, texto);
}
