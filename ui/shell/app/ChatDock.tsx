/** The chat docked under the stage, with its resize bar on a wide screen; it follows the windows for itself. */
import { memo } from 'react';
import { DockedChat } from './DockedChat';
import { useNames, usePopoutControls, useSessions, useWindowList, type MainWindowPart } from './frameReads';
import { LayoutSplitter } from './LayoutSplitter';
import { chatHeightAfterDrag } from './resizeBars';

export interface ChatDockProps extends Pick<MainWindowPart, 'frame' | 'prefs' | 'layout' | 'setLayout'> {
  /** On a narrow screen the chat is a view of its own, as tall as the screen lets it. */
  readonly narrow: boolean;
  readonly onHide: () => void;
}

export const ChatDock = memo(function ChatDock({
  frame,
  prefs,
  layout,
  setLayout,
  narrow,
  onHide,
}: ChatDockProps) {
  const { masterId } = useWindowList(frame);
  const sessions = useSessions(frame);
  const names = useNames(frame);
  const popouts = usePopoutControls(frame);
  return (
    <div className="chat-dock">
      {!narrow && (
        <LayoutSplitter
          direction="horizontal"
          label="Resize the chat panel"
          size={layout.chatHeight}
          after={chatHeightAfterDrag}
          onSize={(chatHeight) => setLayout({ chatHeight })}
        />
      )}
      <DockedChat
        log={frame.chat}
        sessions={sessions}
        masterId={masterId}
        names={names}
        input={prefs.chatInput}
        height={narrow ? undefined : layout.chatHeight}
        onHide={onHide}
        onPopout={popouts.openWindow && (() => popouts.openWindow?.('chat', 'Chat', 'chat'))}
      />
    </div>
  );
});
