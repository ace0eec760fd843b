/*
 * Loads one of the budget's two notes into a text box and writes the box back when the user
 * confirms. setCabecalho picks the note, keeps what was read in m_lida and fills the box; Ok_Click
 * later hands that same m_lida to the save, which uses it to notice a note changed in between.
 * Importing the template touches the box alone, so imported text reaches the budget through
 * Ok_Click.
 */
#include "printing/frmNotasEditar.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/ui/DialogHost.h"
#include "printing/ControlosImpressao.h"
#include "printing/NotasImpressao.h"
#include "printing/frmNotasEditarModelo.h"
#include "printing/TextosImpressao.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

frmNotasEditar::frmNotasEditar(QWidget *parent) : ChildWindow(QStringLiteral("frmNotasEditar"), parent)
{
    setTag(QString::fromLatin1(ChildWindow::TagSemSeparador));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Ok = ControlosImpressao::Botao(Linguagens2::Traduz(TextosImpressao::Ok), "Ok", this);
    Cancelar = ControlosImpressao::Botao(Linguagens2::Traduz(TextosImpressao::Cancelar), "Cancelar", this);
    Editar = ControlosImpressao::Botao(Linguagens2::Traduz(TextosImpressao::EditarModelo), "Editar", this);
    Importar = ControlosImpressao::Botao(Linguagens2::Traduz(TextosImpressao::ImportarModelo), "Importar", this);
    auto *botoes = BarraBotoes::Linha({Ok, Cancelar}, {Editar, Importar});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Text1, 1);
    layout->addLayout(botoes);

    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    connect(Editar, &CommandB::Click, this, [this] { Editar_Click(); });
    connect(Importar, &CommandB::Click, this, [this] { Importar_Click(); });
    // Comes after Text1 is created, because it fills the box as well as setting the title.
    setCabecalho(true);
}

// Each call rereads the note and replaces whatever stands in the box, so unsaved typing does not
// survive a switch.
void frmNotasEditar::setCabecalho(bool cabecalho)
{
    m_cabecalho = cabecalho;
    setWindowTitle(Linguagens2::Traduz(cabecalho ? TextosImpressao::NotaCabecalho : TextosImpressao::NotaRodape));
    m_lida = NotasImpressao::LeLidaOuAvisa(DbOrcamento, cabecalho);
    Text1->setPlainText(m_lida.texto);
}

void frmNotasEditar::Ok_Click()
{
    if (!DbOrcamento.isOpen()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextosImpressao::SemOrcamento), MsgBoxCentrada::Informacao);
        return;
    }
    if (OrcamentoBloqueado || DbOrcamento.isReadOnly()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextosImpressao::OrcamentoBloqueado), MsgBoxCentrada::Informacao);
        return;
    }
    // Starts as Saved so that a refusal without a reported reason matches neither Gone nor
    // Conflict; the window then stays open with the typed text.
    db::SaveResult::Outcome recusa = db::SaveResult::Outcome::Saved;
    if (NotasImpressao::GravaLidaOuAvisa(DbOrcamento, m_cabecalho, m_lida, Text1->toPlainText(), windowTitle(), &recusa)
        || recusa == db::SaveResult::Outcome::Gone)
        close();
    else if (recusa == db::SaveResult::Outcome::Conflict)
        setCabecalho(m_cabecalho); // the note as another user stored it
}

void frmNotasEditar::Cancelar_Click()
{
    close();
}

void frmNotasEditar::Editar_Click()
{
    frmNotasEditarModelo modelo(m_cabecalho, this);
    // Nothing is reread afterwards: a template changed there reaches this box through
    // Importar_Click only.
    ui::dialogHost().runModal(modelo);
}

void frmNotasEditar::Importar_Click()
{
    const QString pergunta = Linguagens2::Traduz(TextosImpressao::SobrepoeModelo) + QLatin1Char('\n') + Linguagens2::Traduz(TextosImpressao::Continuar);
    if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    if (!DbBaseDados.isOpen()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextosImpressao::SemBaseDados), MsgBoxCentrada::Informacao);
        return;
    }
    // m_lida is left alone, so the next save still compares with the budget's own note and not
    // with the template.
    Text1->setPlainText(NotasImpressao::LeOuAvisa(DbBaseDados, m_cabecalho));
}
