#pragma once

#include "indicators/quality/JanelaIndicadores.h"
#include "tenders/data/ObrasAdjudicadas.h"

#include <QDate>

#include <functional>
#include <optional>
#include <vector>

// The awarded works of one month, not yet started: names and values typed in place, rows
// inserted and deleted, the previous month's list added, and the tenders awarded in the month
// counted. The opener sets data (the month label) before load(); a label that names no month
// opens nothing. Every change is stored at once.
class frmControleObrasAdj final : public JanelaIndicadores
{
    Q_OBJECT
    Q_PROPERTY(QString data READ data WRITE setData)

public:
    enum Coluna { ColId, ColData, ColObra, ColValor, NumColunas };

    explicit frmControleObrasAdj(QWidget *parent = nullptr);

    QString data() const { return m_data; }
    void setData(const QString &data) { m_data = data; }

    CommandB *Copiar = nullptr; // "Copiar do mês anterior"
    CommandB *Importar = nullptr;
    CommandB *Eliminar = nullptr;
    CommandB *Inserir = nullptr;

    // Loads the month; false when data names no month.
    Q_INVOKABLE bool load();
    Q_INVOKABLE void Procurar();

    void Copiar_Click();
    void Importar_Click();
    void Eliminar_Click();
    void Inserir_Click();

protected:
    void CarregaFlexGrid() override;
    bool GravaLinhas(const std::vector<int> &linhas, int coluna, const QString &texto) override;
    void showEvent(QShowEvent *evento) override;

private:
    // Runs a change of the month's list on the open store, tells a failure, and reloads.
    void AlteraCarteira(const std::function<void(ObrasAdjudicadas &)> &alteracao);

    QString m_data;
    std::optional<QDate> m_mes;
    std::vector<ObrasAdjudicadas::Linha> m_linhas; // the month as read
    bool m_carregada = false;
};
