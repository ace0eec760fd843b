#pragma once

#include "common/gravacao/MensagemGravacao.h"
#include "indicators/data/IndicadoresFirma.h"
#include "indicators/quality/JanelaIndicadores.h"

namespace Metas {
class GoalStore;
}

// A window of the firm's own monthly indicators (table outros): its view's month rows under the
// current year's goals of its area, Decembers in bold, typed numbers stored into the edited field
// alone; a double click on the equipment columns opens the month's equipment list.
class JanelaMesesFirma : public JanelaIndicadores
{
    Q_OBJECT

public:
    JanelaMesesFirma(const QString &formName, IndicadoresFirma::Vista vista, const QString &area, const Tamanho &tamanho,
                     QWidget *parent = nullptr);

    Q_INVOKABLE void load();
    Q_INVOKABLE void Procurar();
    const std::vector<IndicadoresFirma::Linha> &linhas() const { return m_linhas; }
    // On the equipment columns: the month's equipment list, then the averages again.
    void MSFG_DblClick() override;

protected:
    void CarregaFlexGrid() override;
    bool GravaLinhas(const std::vector<int> &linhas, int coluna, const QString &texto) override;
    void showEvent(QShowEvent *evento) override;

    // The caption every layout pass gives the window.
    QString Titulo;

private:
    void ColoreCustosIndiretos(const Metas::GoalStore &metas);
    // The fields a save names, by their headings.
    std::vector<MensagemGravacao::Campo> CamposGravados(int colunaEditada) const;

    IndicadoresFirma::Vista m_vista;
    QString m_area;
    std::vector<IndicadoresFirma::Linha> m_linhas;
    bool m_carregada = false;
};

// Equipment (PS03): the month's average equipment age and condition class.
class frmControleOutros final : public JanelaMesesFirma
{
    Q_OBJECT

public:
    explicit frmControleOutros(QWidget *parent = nullptr);
};

// Marketing: the website visits typed per month and their average in the year.
class frmControleMarketing final : public JanelaMesesFirma
{
    Q_OBJECT

public:
    explicit frmControleMarketing(QWidget *parent = nullptr);
};

// The firm's indirect costs of the year and its turnover typed per month, and their ratio; for
// information only (the works' costs use each work's own percentage). Modal, opened by name.
class frmControleCustosIndiretos final : public JanelaMesesFirma
{
    Q_OBJECT

public:
    explicit frmControleCustosIndiretos(QWidget *parent = nullptr);
};

// Human resources (PS01): workers and training hours typed per month, hours per worker and the
// year's running total.
class frmControleRH final : public JanelaMesesFirma
{
    Q_OBJECT

public:
    explicit frmControleRH(QWidget *parent = nullptr);
};
