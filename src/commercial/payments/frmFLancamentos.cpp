#include "commercial/payments/frmFLancamentos.h"

#include "commercial/PreparacaoComercial.h"
#include "commercial/data/Lancamentos.h"
#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/grid/AvisoGrelhaVazia.h"
#include "costcontrol/data/BaseControlo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"

#include <QDebug>
#include <QLineEdit>

namespace {

constexpr int kLancColunas = 21;
constexpr int kLancNaoLido = 6733;
constexpr int kLancNenhumNoAno = 16944;

JanelaListaComercial::Registo lancRegisto()
{
    JanelaListaComercial::Registo r;
    r.caption = Linguagens2::Traduz(7160);
    r.chaveAltura = QStringLiteral("ControleHFFornecedores");
    r.chaveLargura = QStringLiteral("ControleWFFornecedores");
    r.cabecalhos = {QString(),
                    Linguagens2::Traduz(9277),
                    Linguagens2::Traduz(9278),
                    Linguagens2::Traduz(9279),
                    Linguagens2::Traduz(3020),
                    Linguagens2::Traduz(9280),
                    Linguagens2::Traduz(9281),
                    Linguagens2::Traduz(9282),
                    Linguagens2::Traduz(9283),
                    Linguagens2::Traduz(9284),
                    Linguagens2::Traduz(9285),
                    Linguagens2::Traduz(9286),
                    Linguagens2::Traduz(9287)};
    while (r.cabecalhos.size() < kLancColunas)
        r.cabecalhos << QString();
    r.larguras = {0, 0.07, 0.07, 0.07, 0.07, 0.07, 0.18, 0.07, 0.07, 0.12, 0.07, 0.07, 0.07, 0, 0, 0, 0, 0, 0, 0, 0};
    r.alturaCabecalho = 1000;
    r.soma = true;
    r.procuraPrimeira = 2;
    r.procuraUltima = 5;
    return r;
}

} // namespace

frmFLancamentos::frmFLancamentos(QWidget *parent)
    : JanelaListaComercial(QStringLiteral("frmFLancamentos"), lancRegisto(), parent)
{
    DispoeBotoes({});
}

bool frmFLancamentos::Form_Load()
{
    PreparacaoComercial::LePastas();
    AbreLista();
    for (int c : {1, 2, 3, 4, 5, 7, 8, 10, 11, 12})
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    return true;
}

void frmFLancamentos::Carrega(const QString &)
{
    CargaGrelha carga(*MSFG);
    MSFG->setRows(1);
    std::vector<Lancamentos::Lancamento> lista;
    const int ano = Relogio::Hoje().year();
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        lista = Lancamentos::DoAno(base, ano);
    } catch (const std::exception &e) {
        // An empty list, and why.
        qWarning() << "frmFLancamentos: the postings could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kLancNaoLido).arg(Linguagens2::CausaTraduzida(e)), MsgBoxCentrada::Aviso);
        return;
    }
    MSFG->setRows(int(lista.size()) + 1);
    int r = 0;
    for (const Lancamentos::Lancamento &l : lista) {
        ++r;
        if (l.vazio) {
            MSFG->setRowData(r, l.documento);
            continue;
        }
        QStringList c(kLancColunas - 1);
        c[colData - 1] = l.data;
        c[colVencimento - 1] = l.vencimento;
        c[colDescritivo - 1] = l.descritivo;
        c[colDebito - 1] = l.debito;
        c[colCredito - 1] = l.credito;
        c[colCentro - 1] = l.centroCusto;
        c[colIva - 1] = l.codigoIva;
        PreencheLinha(r, l.documento, c);
        MSFG->setTextMatrix(r, 0, QString::number(l.documento));
    }
    // In January the journal is often still empty: the year's first documents are yet to come,
    // and a grid of headings alone would look like a failed read.
    FuncoesPublicas::AvisoGrelhaVazia(*MSFG, Linguagens2::Traduz(kLancNenhumNoAno).arg(ano));
}

void frmFLancamentos::Copiar()
{
    if (TXT && TXT->hasFocus())
        return;
    CopiaSelecao([](int) { return true; }, false);
}

void frmFLancamentos::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyC && Shift == ui::vbCtrlMask) {
        KeyCode = 0;
        Copiar();
        return;
    }
    if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;
        Ok_Click();
        return;
    }
    if (Shift == 0)
        JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}
