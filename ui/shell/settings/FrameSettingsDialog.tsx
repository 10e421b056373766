import './settings.css';
import type { FramesSettings } from '../../character/framesSettings';
import { ToolWindow } from '../../components/ToolWindow';
import { FrameSettingsPanel } from './FrameSettingsPanel';

export interface FrameSettingsDialogProps {
  readonly settings: FramesSettings;
  readonly characterNames: readonly string[];
  readonly onChange: (settings: FramesSettings) => void;
  readonly onClose: () => void;
}

/** The frame settings alone, for the frames pop-out, whose side panel has no dock switches of its own. */
export function FrameSettingsDialog({
  settings,
  characterNames,
  onChange,
  onClose,
}: FrameSettingsDialogProps) {
  return (
    <ToolWindow id="frame-settings">
      <section
        className="modal settings-dialog"
        role="dialog"
        aria-label="Frame settings"
        onKeyDown={(event) => {
          if (event.key !== 'Escape') return;
          event.preventDefault();
          onClose();
        }}
      >
        <header className="modal-head">
          <h2>Frame settings</h2>
          <button type="button" className="primary" onClick={onClose}>
            Done
          </button>
        </header>
        <div className="modal-body">
          <FrameSettingsPanel settings={settings} characterNames={characterNames} onChange={onChange} />
        </div>
      </section>
    </ToolWindow>
  );
}
