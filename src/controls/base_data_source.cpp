// The OLE DB data source, and the description of the source's columns.
#include "controls/base.h"

#include <utility>

#include "common/errors.h"
#include "platform/desktop.h"
#include "platform/stream.h"

namespace lattix {

// Ties a control to its OLE DB data source and describes the source's columns. A change of source
// or member first unbinds, then replaces the value in binding_, then binds again through
// OnSourceChanged, which acts only in Bound mode. GetOleDbCursor gets its cursor through the
// converter that Converter creates when first needed and keeps. WriteMetadataStream and
// ReadMetadataStream pass on the column description and then the data mode, so both must keep to
// that order.
void CQVDBBase::SetDataSource(const ComPtr<IUnknown>& object) {
    const ComPtr<Control> keepAlive = this;
    const auto source = Query<IDataSource>(object);
    if (object && IsContainerBound()) ReportBindingError(MessageId::AlreadyBoundByContainer);

    // UnbindDataSource does nothing once dataSource is null, so it has to run before the exchange.
    UnbindDataSource();
    if (const ComPtr<IDataSource> old = std::exchange(binding_.dataSource, source)) {
        old->removeDataSourceListener(&dataSourceListener_);
    }
    if (!source) return;
    source->addDataSourceListener(&dataSourceListener_);
    if (AmbientUserMode()) RebindDataSource();
}

void CQVDBBase::SetDataMember(const std::string& member) {
    UnbindDataSource();
    binding_.dataMember = member;
    if (binding_.dataSource) RebindDataSource();
}

// The own cursors stay, whatever becomes of the data source.
void CQVDBBase::OnSourceChanged(bool bind) {
    if (GetDataMode() == DataMode::Bound) BindSource(kDataSourceBinding, bind);
}

void CQVDBBase::UnbindDataSource() {
    if (!binding_.dataSource) return;
    if (AmbientUserMode()) engine_.SetDataSourceChanged(true);
    OnSourceChanged(false);
}

void CQVDBBase::RebindDataSource() {
    initColumnProps_.stage = InitColumnPropsState::Stage::NotFired;
    OnSourceChanged(true);
}

// At run time an engine cursor counts as the container's if the control has no data source of its
// own; at design time the container is asked directly.
bool CQVDBBase::IsContainerBound() {
    if (!AmbientUserMode()) return static_cast<bool>(GetContainerCursor(GetBoundPropertyDispid()));
    return !binding_.dataSource && engine_.GetSourceCursor();
}

void CQVDBBase::ReportBindingError(MessageId error) {
    // This relies on QVRaiseError not returning, which leaves the message box to design time.
    if (AmbientUserMode()) QVRaiseError(error);
    desktop::ShowMessageBox(Handle(), QVLoadString(error), QVLoadString(MessageId::BindingErrorTitle),
                            MB_ICONEXCLAMATION);
}

// Null when the component is not installed.
ComPtr<IRowsetConverter> CQVDBBase::Converter() {
    void* created = nullptr;
    // The null test comes first, so a kept converter is reused, and a failed creation is tried
    // again on the next call.
    if (!binding_.converter && SUCCEEDED(CreateComObject(kClsidCursorConverter, IRowsetConverter::kIid, &created))) {
        binding_.converter = ComPtr<IRowsetConverter>::Adopt(static_cast<IRowsetConverter*>(created));
    }
    return binding_.converter;
}

ComPtr<ICursor> CQVDBBase::GetOleDbCursor() {
    const ComPtr<IDataSource> source = binding_.dataSource;
    if (!source) return nullptr;
    if (const auto converter = Converter()) return ConvertDataMember(*source, std::string(GetDataMember()), *converter);
    ReportBindingError(MessageId::ConverterMissing);
    return nullptr;
}

void CQVDBBase::BuildColumnMetadata() {
    const ComPtr<IDataSource> source = binding_.dataSource;
    if (engine_.GetCursor()) {
        binding_.metadata = ColumnMetadata::Of(engine_.SourceFields());
    } else {
        binding_.metadata = source && Converter() ? DescribeDataMember(*source, GetDataMember()) : ColumnMetadata();
    }
}

HRESULT CQVDBBase::WriteMetadataStream(IStream& stream) {
    // BuildColumnMetadata prefers the engine's cursor, so the binding has to last until the
    // description is made.
    BindCursor(GetBoundPropertyDispid());
    BuildColumnMetadata();
    UnbindCursor();
    const DataMode mode = GetDataMode();
    const HRESULT result = binding_.metadata.Write(stream);
    return FAILED(result) ? result : WriteExactly(stream, &mode, sizeof mode);
}

void CQVDBBase::ReadMetadataStream(IStream& stream) {
    binding_.metadata = ColumnMetadata::Read(stream);
    // A stream that ends before the mode leaves metadataMode as it was, and the description still
    // counts as restored.
    if (int16_t mode = 0; SUCCEEDED(ReadExactly(stream, &mode, sizeof mode))) binding_.metadataMode = mode;
    binding_.metadataRestored = true;
}

}  // namespace lattix
