// VariableNameView; see variable_name_view.h.
#include "tools/convert/variable-name/variable_name_view.h"

#include <QLineEdit>

#include "shell/i18n/current_locale.h"
#include "shell/widgets/fields_frame.h"
#include "shell/widgets/live_compute.h"
#include "shell/widgets/wtf8.h"
#include "tools/convert/variable-name/naming.h"

namespace qb::views {

VariableNameView::VariableNameView(QWidget* parent) : qb::widgets::ToolPage(QStringLiteral("variable-name"), parent) {
  frame_ = new qb::widgets::FieldsFrame({.input = qb::widgets::FieldsFrame::Input::Line, .columns = 2, .copyButtons = true},
                                        this);
  QStringList labels;
  // The labels are matched to the values by index alone, so kStyleNames must list the styles in
  // the same order as the values that styles() returns.
  for (const char* name : qb::varname::kStyleNames) labels << QString::fromLatin1(name);
  frame_->setLabels(labels);
  // The large one-line input, with a clear button.
  frame_->inputLine()->setClearButtonEnabled(true);
  frame_->inputLine()->setMinimumHeight(40);
  QFont large = frame_->inputLine()->font();
  large.setPixelSize(15);
  frame_->inputLine()->setFont(large);
  // Eight fields lay out on every keystroke: each shows at most a quarter of the kit's large-value
  // limit (a name of a thousand characters is long enough to read; the copy is whole).
  for (int i = 0; i < frame_->fieldCount(); ++i) frame_->field(i)->setDisplayLimit(qb::widgets::CopyField::kLargeValueLimit / 4);
  body()->addWidget(frame_);
  body()->addStretch(1);

  // This has to exist before the connection below, because recompute() uses compute_ without a
  // null check.
  compute_ = new qb::widgets::LiveCompute(this);
  connect(frame_, &qb::widgets::FieldsFrame::inputEdited, this, &VariableNameView::recompute);
  qb::widgets::onLocaleChanged(this, [this] {
    frame_->setInputPlaceholder(qb::i18n::tr(QStringLiteral("tools.variable-name.inputPlaceholder")));
  });
  // The length is passed explicitly, so the sample does not have to end in a null character.
  const QString sample = QString::fromUtf8(qb::varname::kSample.data(), static_cast<qsizetype>(qb::varname::kSample.size()));
  frame_->setInput(sample);
  // The first result is requested directly, so it does not depend on setInput() emitting
  // inputEdited.
  recompute(sample);
}

// Hands the text to compute_ as two steps: the first lambda works only on its own converted copy
// and touches no widget, the second puts the result into the fields. An empty list from the first
// step means that the input held no word.
void VariableNameView::recompute(const QString& text) {
  compute_->run<QStringList>(
      text.size(),
      [in = qb::widgets::toEngineText(text)](std::stop_token) {
        const qb::varname::Styles s = qb::varname::styles(in);
        QStringList values;
        if (!s.empty())
          for (const std::string& v : s.values) values << qb::widgets::fromEngineText(v);
        return values;
      },
      [this](QStringList values) {
        // This is read before the padding below, which would make the list non-empty and show
        // blank fields.
        const bool any = !values.isEmpty();
        // Pads to one empty string per field, so that names from the previous input are cleared.
        if (!any)
          for (int i = 0; i < frame_->fieldCount(); ++i) values << QString();
        frame_->setValues(values);
        for (int i = 0; i < frame_->fieldCount(); ++i) frame_->setFieldVisible(i, any);
      });
}

QWidget* makeVariableNameView(QWidget* parent) { return new VariableNameView(parent); }

}  // namespace qb::views
