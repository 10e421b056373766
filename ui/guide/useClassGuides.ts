/**
 * The class guides of the game at one engine address, loaded when the guide opens and again whenever the
 * address changes. A load that a newer one overtakes is cancelled and its outcome dropped.
 */
import { useEffect, useState } from 'react';
import { fetchLibraryFile } from '../map/libraryTransport';
import { loadClassGuides, type ClassGuideFile } from './guideClasses';

export type ClassGuideLoad =
  | { readonly kind: 'loading' }
  | { readonly kind: 'loaded'; readonly guides: ClassGuideFile }
  | { readonly kind: 'failed' };

export function useClassGuides(address: string): ClassGuideLoad {
  // The outcome of the last load with the address it was for: any other address is still loading.
  const [outcome, setOutcome] = useState<{ address: string; load: ClassGuideLoad } | null>(null);
  useEffect(() => {
    const controller = new AbortController();
    const settle = (load: ClassGuideLoad) => controller.signal.aborted || setOutcome({ address, load });
    loadClassGuides((file) => fetchLibraryFile(file, controller.signal, address)).then(
      (guides) => settle({ kind: 'loaded', guides }),
      () => settle({ kind: 'failed' }),
    );
    return () => controller.abort();
  }, [address]);
  return outcome?.address === address ? outcome.load : { kind: 'loading' };
}
