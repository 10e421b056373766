import { useMemo } from 'react';
import type { BuildWorkbench, ReportingView } from './buildWorkbench';

/** What a hosted view tells the window of its own unsaved draft and running requests. */
export interface ViewReports {
  readonly onDirty: (dirty: boolean) => void;
  readonly onBusy: (busy: boolean) => void;
}

/** Stable callbacks through which the view `name` reports to the window's guard. */
export function useViewReports(workbench: BuildWorkbench, name: ReportingView): ViewReports {
  return useMemo(
    () => ({
      onDirty: (dirty: boolean) => workbench.reportView(name, { dirty }),
      onBusy: (busy: boolean) => workbench.reportView(name, { busy }),
    }),
    [workbench, name],
  );
}
