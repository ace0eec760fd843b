/*
 * Fills a grid with the guarantees read from the database, then one line for each work with a
 * retention, and shows a count and a sum in Label2. Carrega rebuilds the rows from the database;
 * FiltraEntidade reads no data and only shows or hides rows already there, summing the visible
 * ones. After an edit both run, in that order, because a reload makes new rows that no filter has
 * touched. The ID stored with a row decides whether it can be edited: retention lines carry 0.
 */
#include "guarantees/windows/frmGarantiasLista.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "guarantees/data/DadosGarantias.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QLabel>

#include <memory>

namespace {
constexpr int kListaNaoLida = 6794;
constexpr int kListaRetencao = 9714;
const QString kListaEditor = QStringLiteral("frmGarantiasEditar");

// The entries must keep the order of enum Coluna, by whose indices cells are read. The width
// shares add up to 1.00 (0.14 + 0.25 + 0.10 + 0.25 + 0.13 + 0.13), with 0 for the ID column.
std::vector<JanelaGarantias::Coluna> listaColunas()
{
    using F = ui::FlexGrid;
    return {{QString(), 0},
            {Linguagens2::Traduz(7236), 0.14, F::flexAlignLeftCenter},
            {Linguagens2::Traduz(7231), 0.25, F::flexAlignLeftCenter},
            {Linguagens2::Traduz(3020), 0.10, F::flexAlignCenterCenter},
            {Linguagens2::Traduz(7237), 0.25, F::flexAlignLeftCenter},
            {Linguagens2::Traduz(7238), 0.13},
            {Linguagens2::Traduz(7239), 0.13}};
}

} // namespace

frmGarantiasLista::frmGarantiasLista(QWidget *parent)
    : JanelaGarantias(QStringLiteral("frmGarantiasLista"), Linguagens2::Traduz(7240), listaColunas(),
                      QStringLiteral("GarantiasH"), QStringLiteral("GarantiasV"), parent)
{
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Qt emits activated only for a choice made by the user, so filling the box in
    // CarregaEntidades starts no filter.
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int) { FiltraEntidade(); });
    Check1 = new QCheckBox(Linguagens2::Traduz(7241), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    // Inactive guarantees are left out while reading, not hidden in the grid, so a click has to
    // load again.
    connect(Check1, &QCheckBox::clicked, this, [this] { Actualizar(); });
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    DispoeGrelhaSobreBotoes({Combo1, Check1, Label2}, Ok);
}

bool frmGarantiasLista::Form_Load()
{
    if (!Autorizado())
        return false;
    CarregaEntidades();
    Abre();
    return true;
}

void frmGarantiasLista::CarregaEntidades()
{
    Combo1->clear();
    Combo1->addItem(Linguagens2::Traduz(7242));
    // Retention lines carry this same text in colEntidade, so FiltraEntidade finds them by the
    // ordinary name comparison.
    Combo1->addItem(Linguagens2::Traduz(kListaRetencao));
    if (std::optional<db::Database> base = AbreBase(true)) {
        try {
            Combo1->addItems(DadosGarantias::NomesEntidades(*base));
        } catch (const std::exception &e) {
            // A failure here is only logged: the two fixed items remain and the window can still
            // open.
            qWarning() << "frmGarantiasLista: the entities could not be read:" << e.what();
        }
    }
    Combo1->setCurrentIndex(0);
}

void frmGarantiasLista::Actualizar()
{
    Carrega();
    MSFG->setRedraw(true);
}

void frmGarantiasLista::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, colNumero, colObra);
}

void frmGarantiasLista::Carrega()
{
    CargaGrelha carga(*MSFG);
    Label->hide();
    MSFG->setRows(1);
    Label2->clear();
    std::optional<db::Database> base = AbreBase(true);
    if (!base)
        return;
    double total = 0;
    int linhas = 0;
    try {
        for (const DadosGarantias::Garantia &g : DadosGarantias::Garantias(*base, Check1->isChecked())) {
            AcrescentaLinha(g.id, {QString::number(g.id), g.numero, g.entidade,
                                   g.data ? Data(*g.data) : QString(), g.obra,
                                   FuncoesPublicas::FormataNumero(g.inicial, 2), FuncoesPublicas::FormataNumero(g.atual, 2)});
            total += g.atual;
            ++linhas;
        }
        const DadosGarantias::Retencoes retencoes = DadosGarantias::LeRetencoes(PastaDadosEmpresa, *base, FuncoesPublicas::VerificaAcessoPasta);
        // An invoicing error is reported, but the lines that could be worked out are still added.
        AvisaFaturacao(retencoes.erro);
        for (const auto &[obra, retencao] : retencoes.obras) {
            // An invoicing that could not be read shows no value rather than a false 0.
            AcrescentaLinha(0, {QString(), QString(), Linguagens2::Traduz(kListaRetencao), QString(), obra, QString(),
                                retencao ? FuncoesPublicas::FormataNumero(*retencao, 2) : QString()});
            // A work whose invoicing could not be read counts as a line but adds 0 to the sum.
            total += retencao.value_or(0);
            ++linhas;
        }
    } catch (const std::exception &e) {
        qWarning() << "frmGarantiasLista: the guarantees could not be read:" << e.what();
        // Rows added before the failure are dropped, leaving the header alone; Label2 was cleared
        // at the start, so no partial total is shown.
        MSFG->setRows(1);
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kListaNaoLida), MsgBoxCentrada::Aviso);
        return;
    }
    Label2->setText(Linguagens2::Traduz(linhas == 1 ? 13624 : 7252).arg(linhas).arg(Moeda(total)));
    AjustaAlturas();
}

void frmGarantiasLista::FiltraEntidade()
{
    const QString escolha = Combo1->currentText();
    // The first item is every entity, whatever its words in the language in force.
    const bool todas = Combo1->currentIndex() <= 0;
    // The totals add the values as shown, as the user reads them.
    double total = 0;
    int linhas = 0;
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const bool mostra = todas || MSFG->TextMatrix(r, colEntidade).compare(escolha, Qt::CaseInsensitive) == 0;
        // Height 0 hides a row and -1 gives it back the default height, so an earlier filter is
        // undone without reading the database.
        MSFG->setRowHeight(r, mostra ? -1 : 0);
        if (!mostra)
            continue;
        // A visible line with an empty value cell enters neither the sum nor the count. Two values
        // of 10.004, both shown as 10.00, add up to 20.00 here.
        if (const std::optional<double> v = FuncoesPublicas::LeNumero(MSFG->TextMatrix(r, colAtual).trimmed())) {
            total += *v;
            ++linhas;
        }
    }
    if (todas)
        Label2->setText(Linguagens2::Traduz(7253).arg(FuncoesPublicas::FormataNumero(total, 0)));
    else
        Label2->setText(Linguagens2::Traduz(linhas == 1 ? 13624 : 7252).arg(linhas).arg(Moeda(total)));
    AjustaAlturas();
}

void frmGarantiasLista::MSFG_DblClick()
{
    const int linha = MSFG->Row();
    // Only a guarantee's line has an editor behind it.
    if (linha < 1 || linha >= MSFG->Rows() || MSFG->RowData(linha) <= 0 || !WindowRegistry::isRegistered(kListaEditor))
        return;
    MarcaLinha(linha, kCorEmEdicao);
    std::unique_ptr<ChildWindow> editor(WindowRegistry::create(kListaEditor));
    if (editor) {
        // The unique_ptr owns the editor. With delete-on-close left on, closing the window would
        // destroy it and reset() would then destroy it a second time.
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        editor->setProperty("Id", MSFG->RowData(linha));
        editor->setProperty("obra", MSFG->TextMatrix(linha, colObra));
        ui::dialogHost().runModal(*editor);
    }
    editor.reset();
    Actualizar();
    FiltraEntidade();
    // The mark comes last because Carrega has replaced the row that was marked before the edit.
    MarcaLinha(linha, kCorDepois);
}
