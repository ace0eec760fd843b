#include "quality/actions/frmAcoesMelhoria2.h"

#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Relogio.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

using ActionStore::Acao;

QGroupBox *molduraNC(QWidget *pai, const char *nome, const char *titulo, QFormLayout *&formulario)
{
    auto *g = new QGroupBox(QString::fromUtf8(titulo), pai);
    g->setObjectName(QString::fromLatin1(nome));
    QFont negrito = g->font();
    negrito.setBold(true);
    g->setFont(negrito);
    formulario = new QFormLayout(g);
    return g;
}

} // namespace

frmAcoesMelhoria2::frmAcoesMelhoria2(QWidget *parent)
    : EditorAcao(QStringLiteral("frmAcoesMelhoria2"), QualitySchema::Ficheiro::AcoesMelhoria, parent)
{
    setWindowTitle(QStringLiteral("NC / Ação de Melhoria"));
    const QString dataCurta = QStringLiteral("dd/MMM/yyyy");
    QFormLayout *f = nullptr;
    Frame1 = molduraNC(this, "Frame1", "DESCRIÇÃO DA NC", f);
    f->addRow(QStringLiteral("Ref:"), Label24);
    Text1 = CaixaData("Text1", &Acao::idData, QStringLiteral("dd/MM/yyyy"));
    f->addRow(QStringLiteral("Data:"), Text1);
    Text3 = CaixaLinha("Text3", &Acao::idArea);
    f->addRow(QStringLiteral("Obra/Origem:"), Text3);
    Text4 = CaixaTexto("Text4", &Acao::idDescricao, 8, 0);
    f->addRow(QStringLiteral("Descrição:"), Text4);
    Text5 = CaixaTexto("Text5", &Acao::idResponsavel, 2);
    f->addRow(QStringLiteral("Responsável pela deteção da NC:"), Text5);

    Frame2 = molduraNC(this, "Frame2", "CORREÇÃO", f);
    Text6 = CaixaTexto("Text6", &Acao::acDescricao, 3);
    f->addRow(QStringLiteral("Correção a efetuar:"), Text6);
    Text7 = CaixaLinha("Text7", &Acao::acPrazo);
    f->addRow(QStringLiteral("Prazo para correção:"), Text7);
    Text9 = CaixaLinha("Text9", &Acao::acResponsavel);
    f->addRow(QStringLiteral("Responsável p/ correção.:"), Text9);
    Text8 = CaixaData("Text8", &Acao::acData, dataCurta);
    f->addRow(QStringLiteral("Data da correção:"), Text8);

    Frame3 = molduraNC(this, "Frame3", "AÇÃO DE MELHORIA POR FORMAÇÃO / INFORMAÇÃO", f);
    Text2 = CaixaTexto("Text2", &Acao::amCausas, 4, 0);
    f->addRow(QStringLiteral("Análise das Causas e Responsáveis:"), Text2);
    Text11 = CaixaTexto("Text11", &Acao::amMelhoria, 4, 0);
    f->addRow(QStringLiteral("Ação de Melhoria a Implementar:"), Text11);
    auto *nota = new QLabel(QStringLiteral("Nota: caso a NC origine Ação Corretiva ao Sistema, deve ser registada no Plano de "
                                           "Ações Corretivas e Preventivas"),
                            Frame3);
    nota->setWordWrap(true);
    f->addRow(nota);
    Text12 = CaixaTexto("Text12", &Acao::amObjetivo, 1);
    f->addRow(QStringLiteral("Foi emitido Boletim de Não Conformidade?"), Text12);

    Frame4 = molduraNC(this, "Frame4", "FECHO DA NC E VERIFICAÇÃO DA EFICÁCIA", f);
    Text17 = CaixaData("Text17", &Acao::veData, dataCurta);
    f->addRow(QStringLiteral("Data para fecho:"), Text17);
    Text18 = CaixaLinha("Text18", &Acao::veResponsavel);
    f->addRow(QStringLiteral("Responsável:"), Text18);
    Text19 = CaixaTexto("Text19", &Acao::veEficaz, 3);
    f->addRow(QStringLiteral("Conclusão / Comentários:"), Text19);

    // The frames' captions are bold, their contents in the window's own type.
    for (QGroupBox *g : {Frame1, Frame2, Frame3, Frame4})
        for (QWidget *w : g->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            QFont normal = w->font();
            normal.setBold(false);
            w->setFont(normal);
        }

    auto *grelha = new QGridLayout;
    grelha->addWidget(Frame1, 0, 0);
    grelha->addWidget(Frame2, 1, 0);
    grelha->addWidget(Frame3, 0, 1);
    grelha->addWidget(Frame4, 1, 1);
    grelha->setColumnStretch(0, 5);
    grelha->setColumnStretch(1, 6);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Cancelar);
    botoes->addWidget(Ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grelha, 1);
    layout->addLayout(botoes);
    resize(size().expandedTo(minimumSizeHint()));
}

void frmAcoesMelhoria2::IniciaNovo(Acao &a) const
{
    a.idData = Relogio::Hoje();
    a.idProcesso = processo;
    // Every NC is an improvement action by training; these fields have no box.
    a.amTipo = QStringLiteral("AM");
    a.amPrazo = QStringLiteral(" ");
    a.amResponsavel = QStringLiteral(" ");
    a.amData = ActionStore::SemData();
    a.origem = QString();
}

void frmAcoesMelhoria2::CompletaGravacao(Acao &a) const
{
    if (a.id == 0)
        a.idProcesso = QStringLiteral(" ");
}

void frmAcoesMelhoria2::Mostrada()
{
    if (!ModoPlanosSemanaisGlobal)
        return;
    for (QGroupBox *g : {Frame2, Frame3, Frame4})
        g->hide();
    FuncoesPublicas::AplicaLetraForm(this, FonteGeral, 14, 10);
    Text4->setMinimumWidth(Text4->minimumWidth() * 2);
}

frmAcoesMelhoria2::Aviso frmAcoesMelhoria2::AvisoNovo() const
{
    const QString crlf = QStringLiteral("\r\n");
    Aviso a;
    a.destinatario = QStringLiteral("email_qualidade_nivel1");
    a.assunto = QStringLiteral("SGQ: Registo de Não Conformidade");
    a.corpo = QStringLiteral("Foi Introduzida no sistema a seguinte Não Conformidade:") + crlf + crlf + QStringLiteral("Data: ")
              + Text1->text() + crlf + QStringLiteral("Obra/Origem: ") + Text3->text() + crlf + QStringLiteral("Descrição: ")
              + Text4->toPlainText() + crlf + QStringLiteral("Responsável pela deteção da NC: ") + Text5->toPlainText() + crlf;
    return a;
}
