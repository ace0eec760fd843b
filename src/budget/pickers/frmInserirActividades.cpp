#include "budget/pickers/frmInserirActividades.h"

#include "budget/ComposicaoGrelha.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"

#include <QDebug>
#include <QPushButton>


frmInserirActividades::frmInserirActividades(QWidget *parent)
    : JanelaPicker(QStringLiteral("frmInserirActividades"), 4004, parent)
{
    MSFG->setCols(5);
    PrimeiraColunaEditavel = ColNome;
    UltimaColunaEditavel = ColUnidade;
    ComprimentoMaximo = {0, 0, 100, 5};
    Inserir->setText(Linguagens2::Traduz(5090));
    Remover->setText(Linguagens2::Traduz(201));
    for (int c : {ColGrupo, ColNome})
        MSFG->setColAlignment(c, 1);
    MSFG->setColAlignment(ColPreco, 6);
    const int cabecalhos[] = {3006, 3007, 3021, 3009, 3011};
    for (int c = 0; c < 5; ++c)
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(cabecalhos[c]));
    m_topo->hide();
}

QString &frmInserirActividades::Memoria() const
{
    return PesquisaActividades;
}

std::vector<JanelaPicker::Registo> frmInserirActividades::LeRegistos(db::Database &base, TabelasOrcamento::Conjunto conjunto)
{
    const QString tabela = base.quotedTable(TabelasOrcamento::Nome(QStringLiteral("Actividades"), conjunto));
    db::Recordset rs = base.openRecordset(QStringLiteral("SELECT ID, Grupo, Nome, Unidade FROM %1 ORDER BY Grupo, Nome, ID").arg(tabela));
    // Every composition row read once; each activity priced once, loops left out as the engine does.
    MotorPrecos motor(base, conjunto, MotorPrecos::Leitura::Completa);
    std::vector<Registo> registos;
    registos.reserve(std::size_t(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        Registo g;
        g.id = rs.value(0).toLong();
        g.grupo = rs.value(1).toLong();
        g.nome = rs.value(2).toText();
        g.unidade = rs.value(3).toText();
        g.preco = motor.CustoActividade(g.id);
        registos.push_back(g);
    }
    return registos;
}

void frmInserirActividades::PreencheColunas(int r, const Registo &registo)
{
    MSFG->setTextMatrix(r, ColPreco, FuncoesPublicas::FormataNumero(registo.preco / DivisorMoeda, DecimaisMoeda));
}

std::vector<std::pair<QString, QString>> frmInserirActividades::LigacoesEmUso() const
{
    return LigacoesConjunto({{"ActvActv", "Actividade2"}}, "ArtgActividades", "Actividade");
}

std::vector<std::pair<QString, QString>> frmInserirActividades::LigacoesApagar() const
{
    // Its own composition goes with it, and every link that names it.
    return LigacoesConjunto({{"ActvActv", "Actividade2"}, {"ActvActv", "Actividade1"}, {"ActvRecursos", "Actividade"}},
                            "ArtgActividades", "Actividade");
}

JanelaPicker::Utilizacao frmInserirActividades::DadosUtilizacao() const
{
    return {QStringLiteral("ArtgActividades"), QStringLiteral("Actividade"), QStringLiteral("ActvActv"),
            QStringLiteral("Actividade1"), QStringLiteral("Actividade2")};
}

void frmInserirActividades::Inserir_Click()
{
    if (AbreNovoRegisto(100))
        MostraNovoRegisto(IdNovoRegisto);
}

void frmInserirActividades::MSFG_DblClick()
{
    const int r = MSFG->Row();
    const Registo *g = RegistoLinha(r);
    if (!g)
        return;
    if (!NaBaseDados() && (OrcamentoBloqueado || DbOrcamento.isReadOnly())) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), 0);
        return;
    }
    MotorPrecos::LinhaActividade l;
    l.componente = g->id;
    l.actividade = true;
    l.nome = g->nome;
    const qint64 id = g->id;
    try {
        const QVariantMap membros{{QStringLiteral("grupoi"), g->nome},
                                  {QStringLiteral("ActividadeDeOrcamento"), !NaBaseDados()},
                                  {QStringLiteral("NomeBase"), NomeBase},
                                  {QStringLiteral("TMais"), TMais}};
        if (!ComposicaoGrelha::AbreEditorActividade(*this, l, membros))
            return;
        // The row shows the activity as its composition prices it now.
        MotorPrecos motor(Base(), ConjuntoLista());
        const double preco = motor.CustoActividade(id);
        if (const Registo *depois = RegistoLinha(r); depois && depois->id == id) {
            m_registos[std::size_t(r - 1)].preco = preco;
            PreencheColunas(r, m_registos[std::size_t(r - 1)]);
        }
    } catch (const std::exception &e) {
        MostraFalha(e);
        Carrega();
    }
}

bool frmInserirActividades::MenuDisponivel(const QString &palavra) const
{
    // Copying a composition onto another activity is not part of this version.
    return palavra != QLatin1String("copiar") && palavra != QLatin1String("colar");
}

void frmInserirActividades::ExecutaMenu(const QString &palavra)
{
    if (palavra == QLatin1String("editar"))
        MSFG_DblClick();
    else
        JanelaPicker::ExecutaMenu(palavra);
}
