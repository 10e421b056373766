/**
 * The "Music & sounds" settings in a tool window, opened from the toolbar's Settings button.
 */
import { ToolWindow } from '../shell/components/ToolWindow';
import { MediaSettingsPanel, type MediaSettingsPanelProps } from './MediaSettingsPanel';

export function MediaSettingsWindow(props: MediaSettingsPanelProps & { readonly onClose: () => void }) {
  return (
    <ToolWindow id="settings">
      <section className="modal media-settings-window" role="dialog" aria-label="Settings">
        <header className="modal-head">
          <div role="tablist" aria-label="Settings" className="tabs">
            <button type="button" role="tab" aria-selected>
              Music & sounds
            </button>
          </div>
          <span className="grow" />
          <button type="button" onClick={props.onClose}>
            Close
          </button>
        </header>
        <div className="modal-body" role="tabpanel" aria-label="Music & sounds">
          <MediaSettingsPanel musicSession={props.musicSession} soundSession={props.soundSession} />
        </div>
      </section>
    </ToolWindow>
  );
}
