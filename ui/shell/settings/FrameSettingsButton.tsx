/** The "⚙" that opens the frame settings from the side panel, in the main window and in the frames pop-out. */
export function FrameSettingsButton({ onClick }: { readonly onClick: () => void }) {
  const label = 'Frame settings: buff checklist, buff clicks, click rules and pets';
  return (
    <button type="button" aria-label={label} title={label} onClick={onClick}>
      ⚙
    </button>
  );
}
