/** The chat docked under the character windows: its frame and actions; the chat view is mounted inside. */
import type { ReactNode } from 'react';

export interface DockedChatProps {
  /** Pixels; none on narrow screens, where the chat fills the screen. */
  readonly height?: number;
  readonly onHide: () => void;
  /** Opens the chat in its own window; absent where that cannot be done now. */
  readonly onPopout?: () => void;
  readonly children?: ReactNode;
}

export function DockedChat({ height, onHide, onPopout, children }: DockedChatProps) {
  return (
    <section className="docked-chat" aria-label="Chat" style={height === undefined ? undefined : { height }}>
      <div className="docked-chat-head">
        <h2>Chat</h2>
        <button type="button" disabled={!onPopout} onClick={onPopout}>
          Pop out
        </button>
        <button type="button" onClick={onHide}>
          Hide
        </button>
      </div>
      <div className="docked-chat-body">{children}</div>
    </section>
  );
}
