/*
 * Shows the price database's header or footer template in a dialog and stores it on confirmation.
 * The constructor reads the note once into m_lida and the box, and Ok_Click saves against that
 * reading after the database and administrator checks. A successful save or a template that is
 * gone ends the dialog, while a conflict keeps it open with freshly read text.
 */
#include "printing/frmNotasEditarModelo.h"

#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "printing/ControlosImpressao.h"
#include "printing/NotasImpressao.h"
#include "printing/RegistoRelatorios.h"
#include "printing/TextosImpressao.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

frmNotasEditarModelo::frmNotasEditarModelo(bool cabecalho, QWidget *parent) : QDialog(parent), m_cabecalho(cabecalho)
{
    setObjectName(QStringLiteral("frmNotasEditarModelo"));
    setWindowTitle(Linguagens2::Traduz(cabecalho ? TextosImpressao::ModeloCabecalho : TextosImpressao::ModeloRodape));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Ok = ControlosImpressao::Botao(Linguagens2::Traduz(TextosImpressao::Ok), "Ok", this);
    Cancelar = ControlosImpressao::Botao(Linguagens2::Traduz(TextosImpressao::Cancelar), "Cancelar", this);
    auto *botoes = BarraBotoes::Linha({Ok, Cancelar});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Text1, 1);
    layout->addLayout(botoes);
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });

    m_lida = NotasImpressao::LeLidaOuAvisa(DbBaseDados, cabecalho);
    Text1->setPlainText(m_lida.texto);
}

void frmNotasEditarModelo::Ok_Click()
{
    // Tested first, so the administrator check does not run when there is no database to write to.
    if (!DbBaseDados.isOpen()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextosImpressao::SemBaseDados), MsgBoxCentrada::Informacao);
        return;
    }
    // The template belongs to the price database's administrator.
    if (!::VerificaAdministrador())
        return;
    // Stays Saved if the save fails without giving a reason; neither branch below then applies and
    // the dialog keeps the typed text.
    db::SaveResult::Outcome recusa = db::SaveResult::Outcome::Saved;
    if (NotasImpressao::GravaLidaOuAvisa(DbBaseDados, m_cabecalho, m_lida, Text1->toPlainText(), windowTitle(), &recusa)
        || recusa == db::SaveResult::Outcome::Gone)
        accept();
    else if (recusa == db::SaveResult::Outcome::Conflict) {
        // The template as another user stored it.
        m_lida = NotasImpressao::LeLidaOuAvisa(DbBaseDados, m_cabecalho);
        // Box and m_lida are renewed together, so the next Ok compares with the text now shown.
        Text1->setPlainText(m_lida.texto);
    }
}

void frmNotasEditarModelo::Cancelar_Click()
{
    reject();
}
