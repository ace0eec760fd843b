// The measurement-file editor's own commands: the next article to measure, the printout, the
// summary by chapter and the selection sum in place of the filter box.
#include "reports/frmAutos.h"

#include "common/ChildWindow.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "reports/GrelhaAutos.h"

#include <QCheckBox>
#include <QLabel>

void frmAutos::Precoemfalta()
{
    const int ultima = MSFG->Rows() - 1;
    if (!m_carregada || ultima < GrelhaAutos::PrimeiraLinha)
        return;
    int i = MSFG->Row() + 1;
    if (i > ultima)
        i = GrelhaAutos::PrimeiraLinha;
    auto semSaldo = [this](int r) {
        const QString t = MSFG->TextMatrix(r, GrelhaAutos::ColSaldo);
        return t.isEmpty() || t == QLatin1String("0");
    };
    while (semSaldo(i) && i < ultima)
        ++i;
    MSFG->setRedraw(false);
    MSFG->setTopRow(i > 3 ? i - 2 : i);
    MSFG->setBackColorSel(RGB(128, 128, 0));
    // The whole row is marked; the current cell stays on a column the user sees.
    MSFG->select(i, GrelhaAutos::ColArt, i, MSFG->Cols() - 1);
    MSFG->setRedraw(true);
    LinhaAnterior = i;
    DesenhaMoldura();
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void frmAutos::MostraSomaSeleccao()
{
    const std::optional<double> s = SomaSeleccaoColuna();
    if (s)
        soma->setText(Linguagens2::Traduz(353) + QStringLiteral("= ") + FuncoesPublicas::FormataNumero(*s, 2));
    soma->setVisible(s.has_value());
    Check1->setVisible(!s);
}

void frmAutos::Imprimir()
{
    ChildWindow *dialogo = DialogoImpressao();
    if (!dialogo)
        return;
    // The header of this printout comes from the file's own properties.
    PublicaAuto();
    ChamaOperacao(dialogo, "PedeImpressao", Q_ARG(QObject *, this), Q_ARG(QString, TipoImpressao()));
}

void frmAutos::Resumo_Click()
{
    const QString nome = QStringLiteral("frmResumoAutos");
    if (!m_carregada || !WindowRegistry::isRegistered(nome))
        return;
    PublicaAuto();
    ChildWindow *aberta = WindowRegistry::find(nome);
    ChildWindow *resumo = WindowRegistry::open(nome);
    if (!resumo)
        return;
    // An open summary of another report would show figures the editor no longer shows.
    if (aberta == resumo && LePropriedade(resumo, "AutoMostrado").toInt() != m_auto)
        ChamaOperacao(resumo, "Actualizar");
}
