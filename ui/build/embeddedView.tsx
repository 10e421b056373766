/**
 * What the Build window's embedded views (help, assemblies) share: the props through which the window
 * hands them its tabs and learns whether they hold unsaved work or a running request, and the question a
 * view asks before an action it cannot undo.
 */
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { ConfirmDialog } from '../components/ConfirmDialog';
import { errorMessage } from '../session/accountRequest';

export interface EmbeddedViewProps {
  /** The Build window's view tabs, drawn at the top of the view's list column. */
  readonly tabs?: ReactNode;
  /** Reports whether the view holds changes the game does not. */
  readonly onDirty?: (dirty: boolean) => void;
  /** Reports whether a request of the view's is running. */
  readonly onBusy?: (busy: boolean) => void;
}

/** Tells the window each time the view's unsaved work or running request starts or ends. */
export function useReportedWork({ onDirty, onBusy }: EmbeddedViewProps, dirty: boolean, busy: boolean): void {
  useEffect(() => {
    onDirty?.(dirty);
  }, [onDirty, dirty]);
  useEffect(() => {
    onBusy?.(busy);
  }, [onBusy, busy]);
}

export interface ViewQuestion {
  readonly title: string;
  readonly text?: string;
  /** The confirming button's label. */
  readonly yes: string;
  readonly danger?: boolean;
  readonly then: () => void;
}

/** The view's open question, if any; confirming closes it and runs its action. */
export function ViewQuestionDialog({
  question,
  onClose,
}: {
  question: ViewQuestion | null;
  onClose: () => void;
}) {
  if (!question) return null;
  return (
    <ConfirmDialog
      title={question.title}
      yes={question.yes}
      danger={question.danger}
      onYes={() => {
        onClose();
        question.then();
      }}
      onNo={onClose}
    >
      {question.text && <p>{question.text}</p>}
    </ConfirmDialog>
  );
}

/**
 * The view's requests, one at a time, and its status line. A request started while another runs is
 * dropped; a failure shows its sentence (as `failed` words it) and leaves the view's draft as it was.
 */
export function useViewWork() {
  const [busy, setBusy] = useState(false);
  const [status, setStatus] = useState('');
  const running = useRef(false);
  const run = async (work: () => Promise<void>, failed: (error: unknown) => string = errorMessage) => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    setStatus('');
    try {
      await work();
    } catch (error) {
      setStatus(failed(error));
    } finally {
      running.current = false;
      setBusy(false);
    }
  };
  return { busy, status, setStatus, run, isBusy: () => running.current };
}
