#pragma once

#include "common/gravacao/MensagemGravacao.h"
#include "indicators/data/EditorMetas.h"
#include "indicators/quality/JanelaIndicadores.h"

class QScrollBar;

// The goals editor: every indicator of every area with the name its area's grid gives its
// column, and beside it the goal, minimum, decimals, weight, perspective and type of the year the
// bar shows (2012 to next year). It works on the control folder current when it is made (its
// opener's firm) and, when its opener names one (DireitoAbertura), opens only for a user who has
// that right.
class frmControleMetas final : public JanelaIndicadores
{
    Q_OBJECT
    Q_PROPERTY(QString DireitoAbertura READ direitoAbertura WRITE setDireitoAbertura)

public:
    enum Coluna { ColId = 0, ColArea, ColColuna, ColNome, ColAno, ColPerspetiva, ColTipo, ColMeta, ColMinimo, ColCasas,
                  ColPonderacao, NumColunas };
    static constexpr int PrimeiroAno = 2012;

    explicit frmControleMetas(QWidget *parent = nullptr);

    QString direitoAbertura() const { return m_direito; }
    void setDireitoAbertura(const QString &direito) { m_direito = direito; }

    QScrollBar *VScroll1 = nullptr;
    QLabel *Label2 = nullptr;

    // Checks the right, makes tipometas where the file lacks it, lists the indicators and shows
    // this year; false, after saying why, when the window cannot open.
    Q_INVOKABLE bool load();
    int anoMostrado() const { return m_ano.ano; }
    void VScroll1_Change(int valor);

protected:
    void CarregaFlexGrid() override;
    bool GravaLinhas(const std::vector<int> &linhas, int coluna, const QString &texto) override;
    QString ChaveLinha(int linha) const override;
    void showEvent(QShowEvent *evento) override;

private:
    void CarregaListaMetas();
    std::optional<db::Value> LeValor(int coluna, const QString &texto) const;
    // The fields a save names, by their headings and as the grid shows them.
    std::vector<MensagemGravacao::Campo> CamposGravados() const;

    QString m_pasta; // the control folder of the opener's firm
    QString m_direito;
    bool m_carregada = false;
    std::vector<EditorMetas::Indicador> m_indicadores;
    EditorMetas::Ano m_ano;
};
