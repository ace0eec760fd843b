#pragma once

#include "reports/JanelaMostrarAutos.h"

// The per-line window of the report editor kept in the budget file.
class frmMostrarAutos2 final : public JanelaMostrarAutos
{
    Q_OBJECT

public:
    explicit frmMostrarAutos2(QWidget *parent = nullptr) : JanelaMostrarAutos(QStringLiteral("frmMostrarAutos2"), parent) {}
};
