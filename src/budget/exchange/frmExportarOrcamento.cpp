/*
 * Lets the user pick prices and layout, then runs the whole export from the Ok button. The article
 * grid has to be handed over through the MSFG property before Ok is pressed. ExportarExcel
 * confirms cost prices, checks the grid, builds the workbook in memory and only then saves it.
 * Each of its return paths closes the window, so a refused or failed export is not retried from
 * the same form.
 */
#include "budget/exchange/frmExportarOrcamento.h"

#include "budget/engine/ResumoCapitulos.h"
#include "budget/exchange/ExportacaoExcel.h"
#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/DbError.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "storage/Ampulheta.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

frmExportarOrcamento::frmExportarOrcamento(QWidget *parent)
    : ChildWindow(QStringLiteral("frmExportarOrcamento"), parent)
{
    setWindowTitle(Linguagens2::Traduz(5363));
    Frame1 = new QGroupBox(Linguagens2::Traduz(5364), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *precos = new QVBoxLayout(Frame1);
    for (int i = 0; i < 2; ++i) {
        // Text numbers follow the index: 5365 for button 0 and 5366 for button 1. ExportarExcel
        // reads button 1 as cost prices, so the order carries meaning.
        Option2[i] = new QRadioButton(Linguagens2::Traduz(5365 + i), Frame1);
        Option2[i]->setObjectName(QStringLiteral("Option2(%1)").arg(i));
        precos->addWidget(Option2[i]);
    }
    Option2[0]->setChecked(true);
    // Radio buttons exclude each other within one parent. This separate widget keeps the layout
    // pair independent of the price pair in Frame1; with a shared parent, choosing a layout would
    // clear the price choice.
    auto *disposicao = new QWidget(this);
    auto *disposicoes = new QVBoxLayout(disposicao);
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(Linguagens2::Traduz(5367 + i), disposicao);
        Option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        disposicoes->addWidget(Option1[i]);
    }
    Option1[0]->setChecked(true);

    Ok = new CommandB(this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setCaption(Linguagens2::Traduz(9131));
    Cancelar = new CommandB(this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Cancelar->setCaption(Linguagens2::Traduz(220));
    for (CommandB *b : {Ok, Cancelar})
        b->setFixedSize(96, 28);
    Label1 = new QLabel(Linguagens2::Traduz(5369), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);

    auto *opcoes = new QHBoxLayout;
    opcoes->addWidget(Frame1);
    opcoes->addWidget(disposicao);
    auto *botoes = BarraBotoes::Linha({Ok, Cancelar});
    auto *principal = new QVBoxLayout(this);
    principal->addLayout(opcoes);
    principal->addWidget(Label1);
    principal->addLayout(botoes);

    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    DefineBotoesDialogo(Ok, Cancelar);
}

void frmExportarOrcamento::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        Cancelar_Click();
        return;
    }
    ChildWindow::keyPressEvent(event);
}

void frmExportarOrcamento::Cancelar_Click()
{
    close();
}

void frmExportarOrcamento::Ok_Click()
{
    ExportarExcel();
}

void frmExportarOrcamento::ExportarExcel()
{
    const bool precosCusto = Option2[1]->isChecked();
    if (precosCusto) {
        const QString aviso = Linguagens2::Traduz(5361) + QStringLiteral("\r\n") + Linguagens2::Traduz(615);
        if (MsgBoxCentrada::MostraMensagem(aviso, MsgBoxCentrada::OkCancelar, Linguagens2::Traduz(5362))
            != MsgBoxCentrada::RespostaOk) {
            close();
            return;
        }
    }
    // The grid is held as a guarded QObject pointer, so the cast gives null when none was set,
    // when it has been destroyed or when the object is of another type. A grid with a single row
    // counts as empty too.
    const auto *grelha = qobject_cast<const ui::FlexGrid *>(frm_MSFG.data());
    if (!grelha || grelha->Rows() <= 1) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(540), MsgBoxCentrada::Ok);
        close();
        return;
    }
    // Declared outside the block so that the workbook outlives Ampulheta, which is destroyed
    // before any message is shown.
    std::optional<office::WorkbookWriter> livro;
    {
        Ampulheta ampulheta;
        try {
            // Filled only for the first layout; otherwise a null pointer goes to LivroOrcamento.
            // It is declared in the same scope as that call because only its address is passed.
            std::optional<ResumoCapitulos> resumo;
            if (Option1[0]->isChecked())
                resumo = ResumoCapitulos::Le(DbOrcamento, ResumoCapitulos::Preco::Venda);
            livro = ExportacaoExcel::LivroOrcamento(*grelha, precosCusto, resumo ? &*resumo : nullptr);
        } catch (const db::DbError &) {
            // A database error in either step ends in the same empty livro and the one message
            // below. Other exceptions are not caught here.
            livro.reset();
        }
    }
    if (!livro) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1017), MsgBoxCentrada::Ok);
        close();
        return;
    }
    ExportacaoExcel::GravaLivro(*livro, ExportacaoExcel::NomeLivroOrcamento(CaminhoOrcamento, precosCusto), true);
    close();
}
