#include "budget/pickers/frmInserirActividades2.h"

#include "budget/composition/ComposicaoGrelha.h"
#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QLabel>

#include <cmath>

frmInserirActividades2::frmInserirActividades2(QWidget *parent)
    : frmInserirActividades(QStringLiteral("frmInserirActividades2"), parent)
{
    Docado = true;
    m_topo->show();
    Label1 = new QLabel(Linguagens2::Traduz(3053), m_topo);
    Label1->setObjectName(QStringLiteral("Label1"));
    ui::twips::move(*Label1, 0, 0, 2400, 270);
}

QStringList frmInserirActividades2::MenuOcultas() const
{
    // Copy and paste between rows, and the copy to the price database, are not offered here.
    return {QStringLiteral("copiar"), QStringLiteral("colar"), QStringLiteral("copiarparabasededados")};
}

void frmInserirActividades2::MSFG_DblClick()
{
    namespace tw = ui::twips;
    const int r = MSFG->Row();
    const Registo *g = RegistoLinha(r);
    if (!g)
        return;
    // The editor writes the activity's composition: the price database's only in its
    // administrator mode, the budget's only while it is not locked.
    if (NaBaseDados()) {
        if (!VerificaAdministrador())
            return;
    } else if (OrcamentoBloqueado || DbOrcamento.isReadOnly()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
        Carrega();
        return;
    }
    MotorPrecos::LinhaActividade l;
    l.componente = g->id;
    l.actividade = true;
    l.nome = g->nome;
    const qint64 id = g->id;
    double total = 0;
    try {
        // Centred over the picker: the corner of a window of 8130 x 3930 twips.
        const QVariantMap membros{{QStringLiteral("grupoi"), MSFG->TextMatrix(r, ColGrupo)},
                                  {QStringLiteral("ActividadeDeOrcamento"), !NaBaseDados()},
                                  {QStringLiteral("NomeBase"), NomeBase},
                                  {QStringLiteral("estaLeft"), int(std::lround((tw::width(*this) - 8130) / 2.0 + tw::left(*this)))},
                                  {QStringLiteral("estaTop"), int(std::lround((tw::height(*this) - 3930) / 2.0 + tw::top(*this)))}};
        if (!ComposicaoGrelha::AbreEditorActividade(*this, l, membros, &total))
            return;
    } catch (const std::exception &e) {
        MostraFalha(e);
        Carrega();
        return;
    }
    // The row shows the total the editor closed with; activities holding it follow at the next load.
    if (const Registo *depois = RegistoLinha(r); depois && depois->id == id) {
        m_registos[std::size_t(r - 1)].preco = total * DivisorMoeda;
        MSFG->setTextMatrix(r, ColPreco, FuncoesPublicas::FormataNumero(total, DecimaisMoeda));
    }
}
