#include "printing/frmNotasEditar.h"

#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/ui/DialogHost.h"
#include "printing/NotasImpressao.h"
#include "printing/frmNotasEditarModelo.h"
#include "printing/TextosImpressao.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {


CommandB *notasBotao(int texto, const char *nome, QWidget *pai)
{
    CommandB::Propriedades p;
    p.Caption = Linguagens2::Traduz(texto);
    auto *botao = new CommandB(p, pai);
    botao->setObjectName(QString::fromLatin1(nome));
    return botao;
}

} // namespace

frmNotasEditar::frmNotasEditar(QWidget *parent) : ChildWindow(QStringLiteral("frmNotasEditar"), parent)
{
    setTag(QString::fromLatin1(ChildWindow::TagSemSeparador));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Ok = notasBotao(TextosImpressao::Ok, "Ok", this);
    Cancelar = notasBotao(TextosImpressao::Cancelar, "Cancelar", this);
    Editar = notasBotao(TextosImpressao::EditarModelo, "Editar", this);
    Importar = notasBotao(TextosImpressao::ImportarModelo, "Importar", this);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(Editar);
    botoes->addWidget(Importar);
    botoes->addStretch();
    botoes->addWidget(Ok);
    botoes->addWidget(Cancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Text1, 1);
    layout->addLayout(botoes);

    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    connect(Editar, &CommandB::Click, this, [this] { Editar_Click(); });
    connect(Importar, &CommandB::Click, this, [this] { Importar_Click(); });
    setCabecalho(true);
}

void frmNotasEditar::setCabecalho(bool cabecalho)
{
    m_cabecalho = cabecalho;
    setWindowTitle(Linguagens2::Traduz(cabecalho ? TextosImpressao::NotaCabecalho : TextosImpressao::NotaRodape));
    try {
        Text1->setPlainText(NotasImpressao::Le(DbOrcamento, cabecalho));
    } catch (const std::exception &erro) {
        Text1->clear();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1008) + QLatin1Char('\n') + QString::fromUtf8(erro.what()), 48);
    }
}

void frmNotasEditar::Ok_Click()
{
    if (!DbOrcamento.isOpen()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextosImpressao::SemOrcamento), 64);
        return;
    }
    if (OrcamentoBloqueado || DbOrcamento.isReadOnly()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextosImpressao::OrcamentoBloqueado), 64);
        return;
    }
    try {
        NotasImpressao::Grava(DbOrcamento, m_cabecalho, Text1->toPlainText());
    } catch (const std::exception &erro) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextosImpressao::NaoGravou) + QLatin1Char('\n') + QString::fromUtf8(erro.what()), 48);
        return;
    }
    close();
}

void frmNotasEditar::Cancelar_Click()
{
    close();
}

void frmNotasEditar::Editar_Click()
{
    frmNotasEditarModelo modelo(m_cabecalho, this);
    ui::dialogHost().runModal(modelo);
}

void frmNotasEditar::Importar_Click()
{
    const QString pergunta = Linguagens2::Traduz(TextosImpressao::SobrepoeModelo) + QLatin1Char('\n') + Linguagens2::Traduz(TextosImpressao::Continuar);
    if (MsgBoxCentrada::MostraMensagem(pergunta, 4) != 6)
        return;
    if (!DbBaseDados.isOpen()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextosImpressao::SemBaseDados), 64);
        return;
    }
    try {
        Text1->setPlainText(NotasImpressao::Le(DbBaseDados, m_cabecalho));
    } catch (const std::exception &erro) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1008) + QLatin1Char('\n') + QString::fromUtf8(erro.what()), 48);
    }
}
