/*
 * Fits the general activities list to one proposal by overriding its hooks for commands, keys,
 * removals, line tables and colours. The counting and the question come from UsosProposta, the
 * command and key rules from ListasProposta.
 */
#include "extraworks/frmActividadesTM.h"

#include "common/Globais.h"
#include "extraworks/ListasProposta.h"
#include "extraworks/UsosProposta.h"
#include "platform/ui/FlexGrid.h"

namespace {

constexpr int kTextoActividadesTMSemGrupos = 5961;

} // namespace

frmActividadesTM::frmActividadesTM(QWidget *parent)
    : frmActividades(QStringLiteral("frmActividadesTM"), TabelasOrcamento::Conjunto::TrabalhosMais, true, parent)
{
    setTag(QString::fromLatin1(TagGestaoObras));
    DefineBotoesDialogo(Ok, Ok);
}

bool frmActividadesTM::OperacaoOferecida(const QByteArray &nome) const
{
    return ListasProposta::OperacaoOferecida(nome);
}

void frmActividadesTM::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // A key that TomaCtrl2 takes stops here; the others reach the base list.
    if (!ListasProposta::TomaCtrl2(KeyCode, Shift))
        frmActividades::MSFG_KeyDown(KeyCode, Shift);
}

QString frmActividadesTM::PerguntaRemocao(qint64 id)
{
    const UsosProposta::Usos usos = UsosProposta::Conta(DbOrcamento, true, id);
    // An empty string means that nothing uses the activity. With 2 proposal lines, 0 articles and
    // 1 activity the sum is 3, so text 1038 is asked with those counts.
    return usos.algum() ? UsosProposta::Pergunta(1038, usos) : QString();
}

QStringList frmActividadesTM::TabelasLinhasArtigos() const
{
    return UsosProposta::TabelasLinhas(true);
}

int frmActividadesTM::TextoSemGrupos() const
{
    return kTextoActividadesTMSemGrupos;
}

void frmActividadesTM::CoresGrelha()
{
    if (!ModoReorcamentacao)
        return;
    MSFG->setBackColor(CorFundoReorcamento);
    MSFG->setGridColor(CorGrelhaReorcamento);
}
