/** The chat docked under the character windows: the chat view in the frame the main window's stylesheet gives it. */
import { ChatPanel, type ChatPanelProps } from '../../panels/ChatPanel';

export type DockedChatProps = Omit<ChatPanelProps, 'fill'>;

export function DockedChat({ height, ...chat }: DockedChatProps) {
  return (
    <div className="docked-chat" style={height === undefined ? undefined : { height }}>
      <ChatPanel {...chat} fill />
    </div>
  );
}
