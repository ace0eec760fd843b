#include "quality/tasks/AvisosTarefas.h"

#include "common/CalendarioCaixa.h"
#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/MsgBoxCentrada.h"
#include "common/MesTexto.h"
#include "costcontrol/data/BaseControlo.h"

#include <QLineEdit>

void AvisaFalhaTarefas(const std::exception &erro, QualitySchema::Ficheiro ficheiro)
{
    if (dynamic_cast<const QualitySchema::FormatoInvalido *>(&erro)) {
        MsgBoxCentrada::MostraMensagem(QString::fromStdString(erro.what()), 48);
        return;
    }
    BaseControlo::AvisaFalha(erro, QualitySchema::Caminho(ficheiro, PastaControlo));
}

CommandB *BotaoTarefas(QWidget *pai, const char *nome, const QString &texto)
{
    CommandB::Propriedades p;
    p.Caption = texto;
    auto *b = new CommandB(p, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(texto) + 24);
    return b;
}

void LigaCaixaData(QLineEdit *caixa, QWidget *janela)
{
    new CalendarioCaixa(caixa, janela, FuncoesPublicas::LeDataDia, QStringLiteral("dd/MM/yyyy"));
    QObject::connect(caixa, &QLineEdit::editingFinished, caixa, [caixa] {
        const QString t = caixa->text().trimmed();
        if (!t.isEmpty() && !FuncoesPublicas::LeDataDia(t))
            caixa->clear();
    });
}
