/*
 * Runs a small dialog that inserts one row into the PrecosDirectos table of the chosen set. The
 * caller sets TMais before the user confirms and reads ID once the window has closed. Ok_Click
 * does the work and Cancelar_Click gives up; Enter in the name box leads to the first and Escape
 * to the second. Both paths end in close(), so ID alone tells the caller whether a category was
 * added.
 */
#include "budget/categories/frmCriarPrecoDireto.h"

#include "budget/engine/MotorPrecos.h"
#include "common/controls/LimiteTexto.h"
#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/DbError.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

frmCriarPrecoDireto::frmCriarPrecoDireto(QWidget *parent)
    : ChildWindow(QStringLiteral("frmCriarPrecoDireto"), parent)
{
    setWindowTitle(Linguagens2::Traduz(5292));
    Label2 = new QLabel(Linguagens2::Traduz(339), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // The box takes at most 100 characters, the same limit the category list applies to a name
    // lengthened by a discount.
    LimiteTexto::Para(*Text1, 100);
    Ok = new CommandB(this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setCaption(Linguagens2::Traduz(221));
    Cancelar = new CommandB(this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Cancelar->setCaption(Linguagens2::Traduz(220));
    for (CommandB *b : {Ok, Cancelar})
        b->setFixedSize(96, 28);

    auto *nome = new QHBoxLayout;
    nome->addWidget(Label2);
    nome->addWidget(Text1, 1);
    auto *botoes = BarraBotoes::Linha({Ok, Cancelar});
    auto *principal = new QVBoxLayout(this);
    principal->addLayout(nome);
    principal->addLayout(botoes);

    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    connect(Text1, &QLineEdit::returnPressed, this, [this] { Ok_Click(); });
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    DefineBotoesDialogo(Ok, Cancelar);
}

void frmCriarPrecoDireto::Ok_Click()
{
    // Cleared before anything can fail, so that an early return or a caught error leaves 0 and not
    // the ID of an earlier insertion.
    ID = 0;
    if (OrcamentoBloqueado || !DbOrcamento.isOpen() || DbOrcamento.isReadOnly()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
        close();
        return;
    }
    // Read at the moment of confirming, so TMais must be set by then. It takes precedence over the
    // current mode.
    const TabelasOrcamento::Conjunto conjunto =
        TMais ? TabelasOrcamento::Conjunto::TrabalhosMais : TabelasOrcamento::ConjuntoActual();
    const QString tabela = DbOrcamento.quotedTable(TabelasOrcamento::Nome(QStringLiteral("PrecosDirectos"), conjunto));
    const QString nome = Text1->text().isEmpty() ? QStringLiteral(" ") : Text1->text();
    try {
        DbOrcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Nome) VALUES (?)").arg(tabela), {nome});
        // Taken straight after the insertion, before another one on the same database could
        // replace the value. If the insertion throws, this line is skipped and ID stays 0.
        ID = DbOrcamento.lastInsertId();
    } catch (const std::exception &e) {
        qWarning() << "frmCriarPrecoDireto: the category was not added:" << e.what();
        // The database can still refuse the write as read-only after the check above has passed.
        // That case shows the same text as the check, while other errors get the general failure
        // message and go to the log in detail.
        const auto *erro = dynamic_cast<const db::DbError *>(&e);
        MsgBoxCentrada::MostraMensagem(erro && erro->code() == db::ErrorCode::ReadOnly ? Linguagens2::Traduz(506)
                                                                                       : MsgOperacaoFalhou,
                                       erro && erro->code() == db::ErrorCode::ReadOnly ? MsgBoxCentrada::Ok : MsgBoxCentrada::Informacao);
    }
    // Reached after a failure too: the dialog does not stay open for a second try.
    close();
}

void frmCriarPrecoDireto::Cancelar_Click()
{
    ID = 0;
    close();
}

void frmCriarPrecoDireto::keyPressEvent(QKeyEvent *event)
{
    // Escape goes through Cancelar_Click so that ID is cleared as well, and the event is not
    // handed to the base class.
    if (event->key() == Qt::Key_Escape) {
        Cancelar_Click();
        return;
    }
    ChildWindow::keyPressEvent(event);
}
