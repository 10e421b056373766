/**
 * The update the desktop host found shortly after start, and its installation from the update bar. Nothing
 * is retried: a failed check is forgotten, a failed install shows the host's sentence on the bar.
 */
import { useCallback, useEffect, useState } from 'react';
import { isJsonRecord } from '../../common/jsonShape';
import { invoke, isDesktop, rejectionText } from '../../host';

/** How long after the first render the host is asked, so that start-up work comes first. */
export const updateCheckDelayMs = 4000;

export interface UpdateInfo {
  readonly version: string;
  readonly current: string;
  readonly notes: string;
}

/** The install status: nothing yet, under way, or the host's sentence for why it failed. */
export type InstallStatus = '' | 'working' | { readonly error: string };

export interface UpdateHost {
  /** The host's answer to "update_check": an update, or null when there is none. */
  readonly check: () => Promise<unknown>;
  /** "update_install"; the application restarts when it succeeds. */
  readonly install: () => Promise<unknown>;
  /** The sentence of a rejection. */
  readonly rejectionText: (reason: unknown) => string;
}

/** The desktop host's update commands; none in a browser, where a page refresh brings new versions. */
export const desktopUpdateHost: UpdateHost | null = isDesktop
  ? { check: () => invoke('update_check'), install: () => invoke('update_install'), rejectionText }
  : null;

/** The host's answer as an update, or null when it names none. */
export function updateInfoOf(value: unknown): UpdateInfo | null {
  if (!isJsonRecord(value) || typeof value.version !== 'string' || value.version === '') return null;
  return {
    version: value.version,
    current: typeof value.current === 'string' ? value.current : '',
    notes: typeof value.notes === 'string' ? value.notes : '',
  };
}

/**
 * The update bar's state: the update found by one check 4 s after the first render (desktop only; leaving
 * before then cancels it), the install status, and the bar's two actions.
 */
export function useUpdateOffer(host: UpdateHost | null) {
  const [update, setUpdate] = useState<UpdateInfo | null>(null);
  const [status, setStatus] = useState<InstallStatus>('');

  useEffect(() => {
    if (!host) return;
    let live = true;
    const timer = setTimeout(() => {
      host.check().then(
        (answer) => live && setUpdate(updateInfoOf(answer)),
        () => undefined,
      );
    }, updateCheckDelayMs);
    return () => {
      live = false;
      clearTimeout(timer);
    };
  }, [host]);

  const install = useCallback(() => {
    if (!host) return;
    setStatus('working');
    host.install().catch((reason: unknown) => setStatus({ error: host.rejectionText(reason) }));
  }, [host]);

  const later = useCallback(() => setUpdate(null), []);
  return { update, status, install, later };
}
