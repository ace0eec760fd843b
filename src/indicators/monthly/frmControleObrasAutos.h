#pragma once

#include "indicators/data/IndicadoresMensaisObras.h"
#include "indicators/quality/JanelaIndicadores.h"

#include <QDate>

#include <optional>
#include <vector>

// The works in execution in one month: each work's value, what it has invoiced up to the end of
// the month and what is left to invoice, and the month's deadline, safety and environment marks,
// typed in place into the work's row of that month. The opener sets data (the month label) and
// proprias (the invoicing from the firm's own client documents, else from the outside program's
// postings) before the window loads.
class frmControleObrasAutos final : public JanelaIndicadores
{
    Q_OBJECT
    Q_PROPERTY(QString data READ data WRITE setData)
    Q_PROPERTY(bool proprias MEMBER proprias)

public:
    enum Coluna {
        ColId = 0, ColObra = 2, ColAutosAcumulados = 6, ColValor = 7, ColFaturado = 8, ColPorFaturar = 9, ColIncumprimento = 12,
        ColSeguranca = 13, ColAmbiente = 14, NumColunas = 19
    };

    explicit frmControleObrasAutos(QWidget *parent = nullptr);

    QString data() const { return m_data; }
    void setData(const QString &data) { m_data = data; }
    bool proprias = true;

    QLabel *Label2 = nullptr; // invoiced
    QLabel *Label3 = nullptr; // left to invoice

    Q_INVOKABLE bool load();
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void Copiar();

protected:
    void CarregaFlexGrid() override;
    bool GravaLinhas(const std::vector<int> &linhas, int coluna, const QString &texto) override;
    QString ChaveLinha(int linha) const override;
    void showEvent(QShowEvent *evento) override;

private:
    void AplicaLarguras();

    QString m_data;
    std::optional<QDate> m_mes;
    std::vector<IndicadoresMensaisObras::ObraEmExecucao> m_obras; // the month as read
    bool m_carregada = false;
};
